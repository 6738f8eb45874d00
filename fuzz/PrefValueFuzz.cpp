// Values in the preference store as another program (or a damaged disk) may have left them:
// rows of any type code and any SQLite value, read back through the store. The input is one
// row a line, `KEY|TYPE|VALUE`:
//
//     TotalCoins|1|i:40          an integer
//     SoundFx|2|r:0.5            a real
//     AppVersionKey|3|t:1.0.2    text (the rest of the line)
//     Blob|3|x:00ff              a blob, in hexadecimal
//     Nothing|1|n                NULL (so is any other value)
//
// TYPE is any decimal number (the store writes 1 int, 2 float, 3 string).

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "support/TempDir.h"

namespace {

struct Row {
    std::string key;
    std::int64_t type = 0;
    char kind = 'n';
    std::string value;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            break;
        }
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::vector<Row> ParseRows(std::string_view text) {
    std::vector<Row> rows;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        const std::size_t bar1 = line.find('|');
        const std::size_t bar2 = line.find('|', bar1 == std::string_view::npos ? 0 : bar1 + 1);
        if (bar1 == std::string_view::npos || bar2 == std::string_view::npos) {
            continue;
        }
        Row row;
        row.key = std::string(line.substr(0, bar1));
        row.type =
            std::strtoll(std::string(line.substr(bar1 + 1, bar2 - bar1 - 1)).c_str(), nullptr, 10);
        const std::string_view value = line.substr(bar2 + 1);
        if (value.size() >= 2 && value[1] == ':') {
            row.kind = value[0];
            row.value = std::string(value.substr(2));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int BindValue(sqlite3_stmt* statement, const Row& row) {
    switch (row.kind) {
        case 'i':
            return sqlite3_bind_int64(statement, 3, std::strtoll(row.value.c_str(), nullptr, 10));
        case 'r':
            return sqlite3_bind_double(statement, 3, std::strtod(row.value.c_str(), nullptr));
        case 't':
            return sqlite3_bind_text64(statement, 3, row.value.data(), row.value.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
        case 'x': {
            const std::string bytes = FromHex(row.value);
            return sqlite3_bind_blob64(statement, 3, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        }
        default:
            return sqlite3_bind_null(statement, 3);
    }
}

// Writes the rows with a connection of its own, beside the store, as another program would.
void WriteRows(const std::filesystem::path& file, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                           -1, &insert, nullptr) != SQLITE_OK) {
        std::abort();
    }
    for (const Row& row : rows) {
        sqlite3_bind_text64(insert, 1, row.key.data(), row.key.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        sqlite3_bind_int64(insert, 2, row.type);
        BindValue(insert, row);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_support::TempDir* folder = new testing_support::TempDir();
    const std::vector<Row> rows =
        ParseRows(std::string_view(reinterpret_cast<const char*>(data), size));
    const engine::PrefStoreSettings settings{.file = folder->Path() / "prefs.db"};
    for (const auto& entry : std::filesystem::directory_iterator(folder->Path())) {
        std::filesystem::remove(entry.path());
    }
    // The store makes the file with its table, the rows go in, then the store reads them.
    engine::PrefStore::Open(settings).reset();
    WriteRows(settings.file, rows);
    const std::unique_ptr<engine::PrefStore> store = engine::PrefStore::Open(settings);
    for (const Row& row : rows) {
        store->HasKey(row.key);
        store->GetInt(row.key, -1);
        store->GetFloat(row.key, -1.0F);
        store->GetString(row.key, "absent");
    }
    return 0;
}
