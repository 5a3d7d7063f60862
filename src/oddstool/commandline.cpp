// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "argumenttext.h"
#include "optionerror.h"
#include "toolexit.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

using ArgumentText::asText;
using ToolExit::echoed;

namespace {

// The letters after a single dash, each a character of its own; one past U+FFFF reads as
// two, each "?", as the tool has always named them.
std::vector<std::string> lettersOf(const std::string &text)
{
    std::vector<std::string> letters;
    for (std::size_t at = 1; at < text.size();) {
        const std::size_t length = ArgumentText::sequenceLength(text, at);
        if (length == 4) {
            letters.insert(letters.end(), 2, "?");
        } else {
            letters.push_back(text.substr(at, length));
        }
        at += length;
    }
    return letters;
}

// The first unknown option as it was typed: "--bogus", "-x", or the word "-hx" it came in.
// Only the word it was read from: an earlier value may hold the same letters.
std::string unknownOption(const std::string &name, const std::string &word)
{
    const std::string longName = "--" + name;
    if (word == longName || word.rfind(longName + "=", 0) == 0)
        return "unknown option '" + echoed(longName) + "'";
    if (word.size() > 1 && word[0] == '-' && word[1] != '-'
        && word.find(name, 1) != std::string::npos)
        return "unknown option '" + echoed(word.substr(0, word.find('='))) + "'";
    return "unknown option '" + echoed(name) + "'";
}

} // namespace

CommandLine::CommandLine(std::vector<Option> options)
    : m_options(std::move(options))
{
    for (const Option &option : m_options) {
        const bool hasShort = std::any_of(option.names.begin(), option.names.end(),
                                          [](const std::string &name) { return name.size() == 1; });
        if (hasShort && option.takesValue)
            throw std::logic_error("a short name is for a switch: -" + option.names.front());
    }
}

std::vector<CommandLine::Given> CommandLine::parse(const std::vector<std::string> &arguments) const
{
    Reading reading;
    bool positionalOnly = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string &word = arguments[at];
        if (positionalOnly)
            reading.positional.push_back(asText(word));
        else if (word == "--")
            positionalOnly = true;
        else if (word.rfind("--", 0) == 0)
            readLong(arguments, at, reading);
        else if (word.size() > 1 && word[0] == '-')
            readShort(arguments, at, reading);
        else
            reading.positional.push_back(asText(word));
    }
    judge(reading, arguments);
    return reading.given;
}

std::ptrdiff_t CommandLine::find(const std::string &name) const
{
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        const std::vector<std::string> &names = m_options[i].names;
        if (std::find(names.begin(), names.end(), name) != names.end())
            return std::ptrdiff_t(i);
    }
    return -1;
}

// "--name", "--name=value" or "--name value".
void CommandLine::readLong(const std::vector<std::string> &arguments, std::size_t &at,
                           Reading &reading) const
{
    const std::string &word = arguments[at];
    const std::string name = asText(word.substr(2, word.find('=') - 2));
    const std::ptrdiff_t option = find(name);
    if (option < 0)
        reading.unknown.push_back({name, at});
    else
        readValue(std::size_t(option), word, arguments, at, reading);
}

// "-h", or several switches run together: "-hv". A value after '=' is no switch's.
void CommandLine::readShort(const std::vector<std::string> &arguments, std::size_t &at,
                            Reading &reading) const
{
    const std::string word = asText(arguments[at]);
    const std::vector<std::string> letters = lettersOf(word);
    std::ptrdiff_t last = -1;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        last = find(letters[i]);
        if (last < 0) {
            reading.unknown.push_back({letters[i], at});
            continue;
        }
        reading.given.push_back({std::size_t(last), {}});
        if (i + 1 < letters.size() && letters[i + 1] == "=")
            break;
    }
    if (last >= 0 && word.find('=') != std::string::npos)
        reading.fault = "unexpected value after '" + word.substr(0, word.find('=')) + "'";
}

// A value option's value, after its '=' or in the next word, whatever that word is.
void CommandLine::readValue(std::size_t option, const std::string &word,
                            const std::vector<std::string> &arguments, std::size_t &at,
                            Reading &reading) const
{
    const std::size_t assign = word.find('=');
    const Option &declared = m_options[option];
    if (!declared.takesValue) {
        if (assign != std::string::npos)
            reading.fault = "unexpected value after '" + asText(word.substr(0, assign)) + "'";
        else
            reading.given.push_back({option, {}});
        return;
    }
    std::string value;
    if (assign != std::string::npos) {
        value = word.substr(assign + 1);
    } else if (at + 1 < arguments.size()) {
        value = arguments[++at];
    } else {
        reading.fault = "missing value after '" + asText(word) + "'";
        return;
    }
    reading.given.push_back({option, declared.keepsBytes ? value : asText(value)});
}

// An unknown option first, then the last fault of a known one, then a stray word, then an
// option given twice.
void CommandLine::judge(const Reading &reading, const std::vector<std::string> &arguments) const
{
    if (!reading.unknown.empty())
        throw OptionError(
            unknownOption(reading.unknown.front().name, arguments[reading.unknown.front().word]));
    if (!reading.fault.empty())
        throw OptionError(reading.fault);
    if (!reading.positional.empty())
        throw OptionError("unexpected argument '" + echoed(reading.positional.front()) + "'");
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        const auto times = std::count_if(reading.given.begin(), reading.given.end(),
                                         [i](const Given &given) { return given.option == i; });
        if (times > 1)
            throw OptionError("--" + m_options[i].names.back()
                              + " is given more than once: give it once");
    }
}
