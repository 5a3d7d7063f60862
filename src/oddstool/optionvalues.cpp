// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "optionvalues.h"

#include "oddsoptions.h"
#include "optionerror.h"
#include "rowvalues.h"
#include "toolexit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

using ToolExit::echoed;

namespace OptionValues {

namespace {

// In any case, by ASCII alone: the locale's tolower may turn 'I' into no 'i'.
bool endsWith(std::string text, const std::string &suffix)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text.size() >= suffix.size()
        && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Whether a number well written in decimal is below 1 in size, by its digits and exponent
// alone: it is out of a double's range, so no double reads it.
bool belowOne(const std::string &item)
{
    const std::size_t from = item[0] == '-' ? 1 : 0;
    const std::size_t e = item.find_first_of("eE");
    const std::string digits = item.substr(from, e == std::string::npos ? e : e - from);
    long long exponent = 0;
    if (e != std::string::npos) {
        const char *end = item.data() + item.size();
        const char *start = item.data() + e + 1 + (item[e + 1] == '+' ? 1 : 0);
        if (std::from_chars(start, end, exponent).ec == std::errc::result_out_of_range)
            return item[e + 1] == '-';
    }
    // As 0.d...d times ten to the `order`: the digits before the point from the first one
    // that is not 0, or less the 0s after it.
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::size_t first = digits.find_first_not_of("0.");
    if (first == std::string::npos)
        return true;
    const double order = first < point ? double(point - first) : -double(first - point - 1);
    return order + double(exponent) <= 0;
}

// A weight that is well written but no double holds: too small to tell from 0, or too large.
std::string outOfRange(const std::string &item)
{
    if (belowOne(item))
        return "--weights: " + echoed(item)
            + " is too small to tell from 0: give 0 or a larger weight";
    return "--weights: " + echoed(item) + " is too large: give smaller weights in the same ratio";
}

// A weight as from_chars reads it. Emscripten's library has no from_chars for a double:
// there strtod reads it, held to from_chars' spelling (no '+', no space, no hexadecimal)
// and out of range only where no double is near it, as from_chars says.
std::from_chars_result readWeight(const std::string &item, double &w)
{
#if __cpp_lib_to_chars
    return std::from_chars(item.data(), item.data() + item.size(), w);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (item.empty() || item[0] == '+' || std::isspace(static_cast<unsigned char>(item[0]))
        || item.find_first_of("xX") != std::string::npos)
        return {item.data(), std::errc::invalid_argument};
    char *end = nullptr;
    errno = 0;
    const double read = strtod_l(item.c_str(), &end, cLocale);
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {end, std::errc::result_out_of_range};
    w = read;
    return {end, end == item.c_str() ? std::errc::invalid_argument : std::errc()};
#endif
}

double weight(const std::string &item)
{
    double w = 0;
    const auto [ptr, ec] = readWeight(item, w);
    const bool whole = !item.empty() && ptr == item.data() + item.size();
    const bool outside = whole && ec == std::errc::result_out_of_range;
    if (outside && item[0] != '-')
        throw OptionError(outOfRange(item));
    if (!whole || (ec != std::errc() && !outside) || !std::isfinite(w))
        throw OptionError("--weights wants numbers separated by commas, not '" + echoed(item)
                          + "'");
    if (outside || w < 0)
        throw OptionError("--weights must be 0 or more, not " + echoed(item));
    return w;
}

} // namespace

std::string range(std::int64_t low, std::int64_t high)
{
    return std::to_string(low) + ".." + std::to_string(high);
}

std::int64_t number(const std::string &text, const std::string &option, std::int64_t low,
                    std::int64_t high)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
        throw OptionError(option + " wants a whole number, not '" + echoed(text) + "'");
    if (ec == std::errc::result_out_of_range || value < low || value > high)
        throw OptionError(option + " must lie in " + range(low, high) + ", not " + echoed(text));
    return value;
}

std::vector<double> weights(const std::string &text)
{
    std::vector<double> weights;
    double sum = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const double w = weight(
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        weights.push_back(w);
        sum += w;
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (!std::isfinite(sum))
        throw OptionError("--weights: their sum is too large for a double; give smaller weights "
                          "in the same ratio");
    return weights;
}

void readLength(const std::string &value, int most, OddsOptions &o)
{
    const auto dots = value.find("..");
    o.lengthStep = 1;
    if (dots == std::string::npos) {
        o.firstLength = o.lastLength = int(number(value, "--length", OddsOptions::MinLength, most));
        return;
    }
    const std::string first = value.substr(0, dots), last = value.substr(dots + 2);
    if (first.empty() || last.empty())
        throw OptionError("--length " + echoed(value) + " wants a whole number "
                          + (first.empty() ? "before" : "after") + " '..'");
    o.firstLength = int(number(first, "--length", OddsOptions::MinLength, most));
    o.lastLength = int(number(last, "--length", OddsOptions::MinLength, most));
    if (o.firstLength > o.lastLength)
        throw OptionError("--length " + echoed(value) + " runs backwards");
}

std::vector<int> deckCards(const std::string &value, int court)
{
    std::vector<int> cards;
    try {
        cards = RowValues::parse(value, RowRule::cards(court), "--deck-cards");
    } catch (const std::invalid_argument &bad) {
        throw OptionError(bad.what());
    }
    const std::size_t held = cards.size();
    // Two starts at the least, each on a card of its own.
    if (int(held) < OddsOptions::MinDeckCards)
        throw OptionError("--deck-cards holds " + std::to_string(held)
                          + (held == 1 ? " card" : " cards") + ": a deck needs at least "
                          + std::to_string(OddsOptions::MinDeckCards));
    if (int(held) > OddsOptions::MaxDeckCards)
        throw OptionError("--deck-cards holds at most " + std::to_string(OddsOptions::MaxDeckCards)
                          + " cards, not " + std::to_string(held));
    return cards;
}

void checkPlotName(const std::string &value)
{
    if (!endsWith(value, ".png") && !endsWith(value, ".svg"))
        throw OptionError("--plot writes a .png or an .svg file, not '" + echoed(value) + "'");
    // The suffix alone, or after a folder's slash: a hidden file no one meant.
    if (const std::string name = value.substr(value.rfind('/') + 1); name.size() == 4)
        throw OptionError("--plot '" + echoed(value) + "' names no file: give it a name before "
                          + name);
}

} // namespace OptionValues
