#pragma once
// A command line written as one string, split at white space: the arguments of option tests.

#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

}  // namespace testing_support
