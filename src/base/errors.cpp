/*
 * Copies the pattern, swapping in arguments without scanning them again; a "%s" left without an
 * argument stays as written, and surplus arguments are ignored.
 */
#include "base/errors.h"

namespace vek {

std::string FillTemplate(const std::string& pattern, std::initializer_list<std::string> args) {
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != args.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace vek
