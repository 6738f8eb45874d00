/*
 * Turns the records of many simulated runs into figures per level and returns them as CSV text, a
 * console table or an HTML page. `SummarizeLevels` comes first: it groups the records by level
 * number, and the level outputs read its result, while the CSV of runs and the page's list of
 * failures go back to the records themselves. The table and the page share small text helpers, so
 * both show the same cells. Nothing is kept between calls and no file is touched here.
 */
#include "game/SimulationReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace game {

namespace {

std::string Fixed(double v, int digits) {
    // `snprintf` cuts the text at 63 characters and still terminates it, so a huge value is
    // shortened instead of overrunning the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Takes a fraction: 0.874 becomes "87%".
std::string Percent(double v) {
    return Fixed(100.0 * v, 0) + "%";
}

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    // A quote inside a quoted field is written twice, so a"b becomes "a""b".
    std::string out = "\"";
    for (char c : text) {
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

// Works in one pass over the input, so an ampersand it writes itself is not escaped again.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// "median (q1-q3)", or "-" for an empty sample.
std::string Spread(const SampleSummary& s, int digits) {
    if (s.count == 0) {
        return "-";
    }
    // A median of 12 with quartiles 8 and 15 and no digits reads "12 (8-15)".
    return Fixed(s.median, digits) + " (" + Fixed(s.q1, digits) + "-" + Fixed(s.q3, digits) + ")";
}

std::string SummaryCsv(const SampleSummary& s, int digits) {
    if (s.count == 0) {
        // Four commas make five empty fields, as many as the full form writes, so the columns
        // after an empty sample keep their place.
        return ",,,,";
    }
    return Fixed(s.median, digits) + "," + Fixed(s.q1, digits) + "," + Fixed(s.q3, digits) + "," +
           Fixed(s.min, digits) + "," + Fixed(s.max, digits);
}

// A table line without the padding at its end.
std::string Trimmed(const std::string& line) {
    // A blank line gives npos, and npos + 1 wraps to 0, which leaves just the line break. Adding
    // the break by hand also ends a row that lost its own to the caller's buffer limit.
    const std::size_t end = line.find_last_not_of(" \n");
    return line.substr(0, end + 1) + "\n";
}

std::string PlaceName(const LevelFigures& l) {
    // The scene is copied from a finished run, so it is empty when the level has none.
    if (l.scene.empty()) {
        return "-";
    }
    return l.scene + "/" + l.level_name + (l.can_fail ? "" : " *");
}

// The cells a table and the report share.
std::string RunsText(const LevelFigures& l) {
    return std::to_string(l.finished) + "/" + std::to_string(l.runs);
}

std::string WinText(const LevelFigures& l) {
    // Without a finished run there is no rate to show. A rate of 0.8 with bounds 0.49 and 0.943
    // reads "80% [49%-94%]".
    if (l.finished == 0) {
        return "-";
    }
    return Percent(l.win_rate.rate) + " [" + Percent(l.win_rate.low) + "-" +
           Percent(l.win_rate.high) + "]";
}

// The size cells show a median, this one a mean: for throws of 0, 0 and 1 the median would be 0,
// while the mean reads "0.3".
std::string FeverText(const LevelFigures& l) {
    return l.fever_throws.count == 0 ? std::string("-") : Fixed(l.fever_throws.mean, 1);
}

std::string AbsorbText(const LevelFigures& l) {
    std::string absorb = Spread(l.first_absorb_sec, 2);
    // The spread covers just the runs that absorbed something; the others are counted beside it,
    // as in "1.50 (1.20-2.10) +2 never".
    if (l.never_absorbed > 0) {
        absorb += " +" + std::to_string(l.never_absorbed) + " never";
    }
    return absorb;
}

}  // namespace

// Gives one entry per level number found in the records, in rising order, so a level without
// records has no row. The records are read through once for each level and need no sorting
// beforehand.
std::vector<LevelFigures> SummarizeLevels(const std::vector<SimulationRunRecord>& records) {
    std::vector<int> numbers;
    for (const SimulationRunRecord& r : records) {
        numbers.push_back(r.level);
    }
    std::sort(numbers.begin(), numbers.end());
    // `unique` removes only neighbouring repeats, so the sort has to come first: 3, 1, 3 becomes
    // 1, 3, 3 and then 1, 3.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<LevelFigures> levels;
    for (int number : numbers) {
        LevelFigures l;
        l.level = number;
        std::vector<double> player;
        std::vector<double> rivals;
        std::vector<double> largest;
        std::vector<double> throws;
        std::vector<double> absorb;
        for (const SimulationRunRecord& r : records) {
            if (r.level != number) {
                continue;
            }
            // Counted before the status check: `runs` includes runs that did not finish, while the
            // samples and the win rate rest on finished ones.
            ++l.runs;
            if (r.status != RunStatus::Finished) {
                continue;
            }
            // The first finished record speaks for the level, which assumes that its runs share
            // these values; a later record that differs would go unnoticed.
            if (l.finished == 0) {
                l.scene = r.scene;
                l.level_name = r.level_name;
                l.levels_played = r.levels_played;
                l.can_fail = r.can_fail;
            }
            ++l.finished;
            l.wins += r.Won() ? 1 : 0;
            player.push_back(r.player_size);
            // Rivals are pooled over the runs: sizes 4 and 6 in one run and 5 in the next add
            // three values here, whereas `largest` gets one value per run.
            for (int size : r.rival_sizes) {
                rivals.push_back(size);
            }
            largest.push_back(r.LargestRival());
            throws.push_back(r.fever_throws);
            // A negative time marks a run without an absorb; kept in the sample, it would pull the
            // median and the minimum down.
            if (r.first_absorb_sec >= 0.0) {
                absorb.push_back(r.first_absorb_sec);
            } else {
                ++l.never_absorbed;
            }
        }
        // Finished runs are the trials: 8 wins in 10 runs of which 9 finished count as 8 of 9.
        l.win_rate = WilsonInterval(l.wins, l.finished);
        l.player_size = Summarize(player);
        l.rival_size = Summarize(rivals);
        l.largest_rival = Summarize(largest);
        l.fever_throws = Summarize(throws);
        l.first_absorb_sec = Summarize(absorb);
        levels.push_back(std::move(l));
    }
    return levels;
}

std::string RunsCsv(const std::vector<SimulationRunRecord>& records) {
    std::ostringstream out;
    out << "level,seed,status,scene,level_name,levels_played,can_fail,outcome,player_size,rival_"
           "sizes,"
           "largest_rival,fever_throws,first_absorb_sec,failure\n";
    for (const SimulationRunRecord& r : records) {
        // A run that did not finish gets blank figures, because the numbers left in its record
        // would be averaged in by whoever reads the CSV.
        const bool done = r.status == RunStatus::Finished;
        std::string rivals;
        // The semicolon keeps the sizes in one column without quoting: 4, 6 and 5 become "4;6;5".
        for (std::size_t i = 0; i < r.rival_sizes.size(); ++i) {
            if (i > 0) {
                rivals += ';';
            }
            rivals += std::to_string(r.rival_sizes[i]);
        }
        // The fields must keep the order of the heading above. `outcome` and `failure` are written
        // whatever the status.
        out << r.level << "," << r.seed << "," << RunStatusName(r.status) << ","
            << CsvField(r.scene) << "," << CsvField(r.level_name) << ","
            << (done ? std::to_string(r.levels_played) : "") << ","
            << (done ? (r.can_fail ? "1" : "0") : "") << "," << CsvField(r.outcome) << ","
            << (done ? std::to_string(r.player_size) : "") << "," << rivals << ","
            << (done ? std::to_string(r.LargestRival()) : "") << ","
            << (done ? std::to_string(r.fever_throws) : "") << ","
            << (done && r.first_absorb_sec >= 0.0 ? Fixed(r.first_absorb_sec, 2) : "") << ","
            << CsvField(r.failure) << "\n";
    }
    return out.str();
}

std::string LevelsCsv(const std::vector<LevelFigures>& levels) {
    std::ostringstream out;
    out << "level,scene,level_name,levels_played,can_fail,runs,finished,wins,win_rate,win_rate_low,"
           "win_rate_high,player_size_median,player_size_q1,player_size_q3,player_size_min,"
           "player_size_max,rival_size_median,rival_size_q1,rival_size_q3,rival_size_min,"
           "rival_size_max,largest_rival_median,largest_rival_q1,largest_rival_q3,"
           "largest_rival_min,largest_rival_max,fever_throws_mean,fever_throws_median,"
           "first_absorb_sec_median,first_absorb_sec_q1,first_absorb_sec_q3,"
           "first_absorb_sec_min,first_absorb_sec_max,never_absorbed\n";
    for (const LevelFigures& l : levels) {
        // Rates are fractions with four decimals here, not the percentages of the table. Each
        // `SummaryCsv` call fills five headings and each other field one, so a change to the
        // heading needs the same change here.
        out << l.level << "," << CsvField(l.scene) << "," << CsvField(l.level_name) << ","
            << l.levels_played << "," << (l.can_fail ? 1 : 0) << "," << l.runs << "," << l.finished
            << "," << l.wins << "," << Fixed(l.win_rate.rate, 4) << "," << Fixed(l.win_rate.low, 4)
            << "," << Fixed(l.win_rate.high, 4) << "," << SummaryCsv(l.player_size, 1) << ","
            << SummaryCsv(l.rival_size, 1) << "," << SummaryCsv(l.largest_rival, 1) << ","
            << (l.fever_throws.count == 0 ? "" : Fixed(l.fever_throws.mean, 2)) << ","
            << (l.fever_throws.count == 0 ? "" : Fixed(l.fever_throws.median, 1)) << ","
            << SummaryCsv(l.first_absorb_sec, 2) << "," << l.never_absorbed << "\n";
    }
    return out.str();
}

std::string LevelsTable(const std::vector<LevelFigures>& levels) {
    std::ostringstream out;
    char line[512];
    // The widths are minimums: a longer cell is not cut but pushes the rest of its row to the
    // right. The heading and the rows share the format so that they line up.
    constexpr const char* kRowFormat = "%5s  %-21s %6s %7s  %-17s %-16s %-14s %-14s %6s  %s\n";
    std::snprintf(line, sizeof line, kRowFormat, "level", "scene/level", "played", "runs",
                  "win rate [95%]", "player size", "rival size", "largest rival", "fever",
                  "first absorb s");
    out << Trimmed(line);
    for (const LevelFigures& l : levels) {
        // The temporary strings behind the `c_str()` pointers live until the end of this
        // statement, so the cells can be built inside the call.
        std::snprintf(line, sizeof line, kRowFormat, std::to_string(l.level).c_str(),
                      PlaceName(l).c_str(), std::to_string(l.levels_played).c_str(),
                      RunsText(l).c_str(), WinText(l).c_str(), Spread(l.player_size, 0).c_str(),
                      Spread(l.rival_size, 0).c_str(), Spread(l.largest_rival, 0).c_str(),
                      FeverText(l).c_str(), AbsorbText(l).c_str());
        out << Trimmed(line);
    }
    out << "(runs: finished/made; sizes and seconds: median (quartiles); fever: throws per run, "
           "mean; played: the game's count of levels played before it, which sets the rivals' "
           "difficulty; *: a bonus or special level, which cannot be failed)\n";
    return out.str();
}

namespace {

// A chart's frame: plot area inside margins, y from 0 to `y_max`, one slot per level.
struct Chart {
    // These sizes leave a plot area of 788 by 240 (860 - 56 - 16 and 300 - 16 - 44).
    double width = 860;
    double height = 300;
    double left = 56;
    double right = 16;
    double top = 16;
    double bottom = 44;
    // `y_max` and `slots` are divisors in the methods below, so neither may be 0.
    double y_max = 1;
    std::size_t slots = 1;

    // The centre of slot `i`, counted from 0: four slots are 197 wide each, so slot 0 is centred
    // at 56 + 98.5 = 154.5.
    double X(std::size_t i) const {
        const double w = width - left - right;
        return left + w * (static_cast<double>(i) + 0.5) / static_cast<double>(slots);
    }
    double SlotWidth() const { return (width - left - right) / static_cast<double>(slots); }
    // SVG counts y downwards, so the value is turned over: with a `y_max` of 1, 0.25 lands at 16 +
    // 240 * 0.75 = 196. The clamp holds a value beyond the scale at the frame's edge.
    double Y(double v) const {
        return top + (height - top - bottom) * (1.0 - std::clamp(v / y_max, 0.0, 1.0));
    }
};

// The frame, the horizontal grid with its labels and the level numbers below.
void DrawAxes(std::ostringstream& svg, const Chart& c, const std::vector<LevelFigures>& levels,
              int ticks, bool percent, const std::string& y_label) {
    // The frame is filled and SVG paints later elements over earlier ones, so the axes have to be
    // drawn before the data.
    svg << "<rect x='" << c.left << "' y='" << c.top << "' width='" << c.width - c.left - c.right
        << "' height='" << c.height - c.top - c.bottom << "' fill='#fafafa' stroke='#999'/>\n";
    // `ticks` counts the steps, so there is one more line than that: 4 steps up to 1 give 0%, 25%,
    // 50%, 75% and 100%.
    for (int t = 0; t <= ticks; ++t) {
        const double v = c.y_max * t / ticks;
        const double y = c.Y(v);
        svg << "<line x1='" << c.left << "' y1='" << Fixed(y, 1) << "' x2='" << c.width - c.right
            << "' y2='" << Fixed(y, 1) << "' stroke='#ddd'/>\n"
            << "<text x='" << c.left - 6 << "' y='" << Fixed(y + 4, 1) << "' text-anchor='end'>"
            << (percent ? Percent(v) : Fixed(v, 0)) << "</text>\n";
    }
    // About twenty labels at most.
    const std::size_t every = levels.size() / 20 + 1;
    // With 19 levels each gets its number, with 20 every second one does (10 labels), with 59
    // every third (20 labels).
    for (std::size_t i = 0; i < levels.size(); i += every) {
        svg << "<text x='" << Fixed(c.X(i), 1) << "' y='" << c.height - c.bottom + 16
            << "' text-anchor='middle'>" << levels[i].level << "</text>\n";
    }
    svg << "<text x='" << (c.left + c.width - c.right) / 2 << "' y='" << c.height - 6
        << "' text-anchor='middle'>level</text>\n"
        << "<text transform='translate(14," << (c.top + c.height - c.bottom) / 2
        << ") rotate(-90)' text-anchor='middle'>" << HtmlEscape(y_label) << "</text>\n";
}

std::string WinRateChart(const std::vector<LevelFigures>& levels) {
    Chart c;
    // An empty list still needs one slot, or the slot width would be a division by zero.
    c.slots = std::max<std::size_t>(1, levels.size());
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << c.width << "' height='" << c.height
        << "' font-family='sans-serif' font-size='12'>\n";
    DrawAxes(svg, c, levels, 4, true, "win rate");
    std::string band_top;
    std::string band_bottom;
    std::string line;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A level that cannot be failed is a point of its own, outside the curve.
        if (levels[i].finished == 0 || !levels[i].can_fail) {
            continue;
        }
        const std::string x = Fixed(c.X(i), 1);
        band_top += x + "," + Fixed(c.Y(levels[i].win_rate.high), 1) + " ";
        // The lower edge is built backwards by putting each point in front, so that upper edge
        // plus lower edge walks round the band: three levels give highs 1, 2, 3 and then lows 3,
        // 2, 1.
        band_bottom = x + "," + Fixed(c.Y(levels[i].win_rate.low), 1) + " " + band_bottom;
        line += x + "," + Fixed(c.Y(levels[i].win_rate.rate), 1) + " ";
    }
    // Skipped levels leave no gap: band and curve run straight from the level before to the level
    // after.
    svg << "<polygon points='" << band_top << band_bottom
        << "' fill='#4a7bd0' fill-opacity='0.22' stroke='none'/>\n"
        << "<polyline points='" << line << "' fill='none' stroke='#1f4e9c' stroke-width='2'/>\n";
    // A second pass puts the bars and dots on top of the band and the curve. Levels that cannot be
    // failed do appear here, with a white dot.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelFigures& l = levels[i];
        if (l.finished == 0) {
            continue;
        }
        const std::string x = Fixed(c.X(i), 1);
        svg << "<line x1='" << x << "' y1='" << Fixed(c.Y(l.win_rate.low), 1) << "' x2='" << x
            << "' y2='" << Fixed(c.Y(l.win_rate.high), 1) << "' stroke='#1f4e9c'/>\n"
            << "<circle cx='" << x << "' cy='" << Fixed(c.Y(l.win_rate.rate), 1) << "' r='4' fill='"
            << (l.can_fail ? "#1f4e9c" : "#fff")
            << "' stroke='#1f4e9c' stroke-width='1.5'><title>level " << l.level << ": "
            << Percent(l.win_rate.rate) << " [" << Percent(l.win_rate.low) << "-"
            << Percent(l.win_rate.high) << "] of " << l.finished << " runs</title></circle>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// One box: whiskers from min to max, the box from q1 to q3, the median across it.
void DrawBox(std::ostringstream& svg, const Chart& c, double x, double w, const SampleSummary& s,
             const char* colour, const std::string& what) {
    if (s.count == 0) {
        return;
    }
    const std::string cx = Fixed(x, 1);
    // The title belongs to the group, so hovering over a part of the box shows the figures. As y
    // grows downwards, q3 is the top edge and Y(q1) - Y(q3) the height; at least 1 is kept, or a
    // box with equal quartiles would have no height.
    svg << "<g><title>" << HtmlEscape(what) << ": median " << Fixed(s.median, 1) << ", quartiles "
        << Fixed(s.q1, 1) << "-" << Fixed(s.q3, 1) << ", range " << Fixed(s.min, 0) << "-"
        << Fixed(s.max, 0) << "</title>\n"
        << "<line x1='" << cx << "' y1='" << Fixed(c.Y(s.min), 1) << "' x2='" << cx << "' y2='"
        << Fixed(c.Y(s.max), 1) << "' stroke='" << colour << "'/>\n"
        << "<rect x='" << Fixed(x - w / 2, 1) << "' y='" << Fixed(c.Y(s.q3), 1) << "' width='"
        << Fixed(w, 1) << "' height='" << Fixed(std::max(1.0, c.Y(s.q1) - c.Y(s.q3)), 1)
        << "' fill='" << colour << "' fill-opacity='0.35' stroke='" << colour << "'/>\n"
        << "<line x1='" << Fixed(x - w / 2, 1) << "' y1='" << Fixed(c.Y(s.median), 1) << "' x2='"
        << Fixed(x + w / 2, 1) << "' y2='" << Fixed(c.Y(s.median), 1) << "' stroke='" << colour
        << "' stroke-width='2.5'/></g>\n";
}

std::string SizeChart(const std::vector<LevelFigures>& levels) {
    Chart c;
    c.slots = std::max<std::size_t>(1, levels.size());
    // Starting from 10 keeps the logarithm below defined and the step at 2 or more, so the grid's
    // whole-number labels are exact.
    double top = 10;
    for (const LevelFigures& l : levels) {
        top = std::max({top, l.player_size.max, l.rival_size.max});
    }
    // Five grid steps of a round size: 1, 2 or 5 times a power of ten.
    const double raw = top / 5.0;
    // For a top of 37, `raw` is 7.4 and `power` 1; 1, 2 and 5 are too small, so `step` stays 10
    // and the axis ends at 50. For 130, `raw` is 26 and `power` 10, so the step is 50 and the axis
    // ends at 250.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * power;
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    }
    c.y_max = 5.0 * step;
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << c.width << "' height='" << c.height
        << "' font-family='sans-serif' font-size='12'>\n";
    // The 5 matches the five steps in `y_max`, which puts each grid line on a multiple of `step`.
    DrawAxes(svg, c, levels, 5, false, "final group size");
    // The boxes sit 0.6 w to either side of the slot's centre and together span 2.2 w, at most
    // 0.66 of the slot, so they stay clear of each other and of the next level's. Ten levels give
    // a width of 78.8 * 0.3 = 23.64.
    const double w = std::min(40.0, c.SlotWidth() * 0.3);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string level = "level " + std::to_string(levels[i].level);
        DrawBox(svg, c, c.X(i) - w * 0.6, w, levels[i].player_size, "#1f4e9c", level + ", player");
        DrawBox(svg, c, c.X(i) + w * 0.6, w, levels[i].rival_size, "#d0702a", level + ", rivals");
    }
    // The legend comes last, so boxes that reach the top left corner do not cover it.
    svg << "<rect x='" << c.left + 10 << "' y='" << c.top + 8
        << "' width='12' height='12' fill='#1f4e9c' fill-opacity='0.5'/><text x='" << c.left + 28
        << "' y='" << c.top + 18 << "'>player</text>\n"
        << "<rect x='" << c.left + 90 << "' y='" << c.top + 8
        << "' width='12' height='12' fill='#d0702a' fill-opacity='0.5'/><text x='" << c.left + 108
        << "' y='" << c.top + 18 << "'>rivals (each rival of each run)</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace

// Style and charts are written inline, so the page needs no other file. `levels` should be summed
// up from the same `records`, which are read here just for the list of failures.
std::string HtmlReport(const std::string& title, const std::vector<LevelFigures>& levels,
                       const std::vector<SimulationRunRecord>& records) {
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'>\n<title>"
         << HtmlEscape(title) << "</title>\n<style>\n"
         << "body{font-family:sans-serif;margin:24px;color:#222;max-width:960px}\n"
         << "h1{font-size:22px}h2{font-size:17px;margin-top:28px}\n"
         << "table{border-collapse:collapse;font-size:12px}\n"
         << "td,th{border:1px solid #ccc;padding:2px 5px;text-align:right;white-space:nowrap}\n"
         << "th{background:#eee}.name{text-align:left}\n"
         << "p.note{font-size:12px;color:#555}\n</style></head><body>\n"
         << "<h1>" << HtmlEscape(title) << "</h1>\n";
    html << "<h2>Win rate by level (95% Wilson interval)</h2>\n" << WinRateChart(levels);
    html << "<h2>Final group sizes (box: quartiles, line: median, whiskers: range)</h2>\n"
         << SizeChart(levels);
    html << "<h2>Figures per level</h2>\n<table>\n<tr><th>level</th><th class='name'>scene/level"
         << "</th><th>played</th><th>runs</th><th>win rate [95%]</th><th>player size</th>"
         << "<th>rival size</th><th>largest rival</th><th>fever</th><th>first absorb s</th></tr>\n";
    // The place name is free text and has to be escaped; the other cells consist of numbers and
    // fixed marks.
    for (const LevelFigures& l : levels) {
        html << "<tr><td>" << l.level << "</td><td class='name'>" << HtmlEscape(PlaceName(l))
             << "</td><td>" << l.levels_played << "</td><td>" << RunsText(l) << "</td><td>"
             << WinText(l) << "</td><td>" << Spread(l.player_size, 0) << "</td><td>"
             << Spread(l.rival_size, 0) << "</td><td>" << Spread(l.largest_rival, 0) << "</td><td>"
             << FeverText(l) << "</td><td>" << AbsorbText(l) << "</td></tr>\n";
    }
    html << "</table>\n<p class='note'>Runs: finished/made; the win rate counts finished runs. "
            "Sizes and seconds: median (quartiles). Played: the game's count of levels played "
            "before this one, from which the rivals' difficulty is drawn. *: a bonus or special "
            "level, which cannot be failed (the game counts it as won; hollow in the chart).</p>\n";
    // Collected before anything is written, so that the heading and the list are left out when
    // each run finished.
    std::string failures;
    for (const SimulationRunRecord& r : records) {
        if (r.status != RunStatus::Finished) {
            failures += "<li>level " + std::to_string(r.level) + " seed " + std::to_string(r.seed) +
                        ": " + RunStatusName(r.status) + " " + HtmlEscape(r.failure) + "</li>\n";
        }
    }
    if (!failures.empty()) {
        html << "<h2>Runs that did not finish</h2>\n<ul>\n" << failures << "</ul>\n";
    }
    html << "</body></html>\n";
    return html.str();
}

}  // namespace game
