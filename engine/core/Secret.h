#pragma once
/// A secret setting (an SDK token, a key): text that scene files may set but that the debug dump
/// never prints (it writes "(hidden)") and XML records never store. Read it with `Reveal()`
/// only where it is handed to the service that needs it.

#include <string>

namespace engine {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}

    /// The secret text. Do not log or store it.
    const std::string& Reveal() const { return value_; }
    bool Empty() const { return value_.empty(); }
    void Set(std::string value) { value_ = std::move(value); }
    friend bool operator==(const Secret&, const Secret&) = default;

private:
    std::string value_;
};

}  // namespace engine
