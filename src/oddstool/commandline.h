// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A command line of long options (--name value, --name=value), single-letter ones that may
// be run together (-hv), and "--", after which every word is an argument. No option takes
// an argument that is not one; an option is given at most once. Values and words are read
// as text (ArgumentText), except for the options that keep their bytes.
class CommandLine
{
public:
    struct Option
    {
        std::vector<std::string> names; // one letter: a short name; the last one is its own
        bool takesValue = false;
        bool keepsBytes = false; // its value as given, byte for byte
    };

    struct Given
    {
        std::size_t option; // its place among the options
        std::string value;  // empty for a switch
    };

    explicit CommandLine(std::vector<Option> options);

    // The options given, in the order given; throws OptionError with the first fault.
    std::vector<Given> parse(const std::vector<std::string> &arguments) const;

private:
    struct Unknown
    {
        std::string name; // as read
        std::size_t word; // the word it was read from
    };

    // What reading the words found, faults and all, before they are judged.
    struct Reading
    {
        std::vector<Given> given;
        std::vector<Unknown> unknown;
        std::vector<std::string> positional; // words that are no option
        std::string fault;                   // the last fault of a known option
    };

    std::ptrdiff_t find(const std::string &name) const;
    void readLong(const std::vector<std::string> &arguments, std::size_t &at,
                  Reading &reading) const;
    void readShort(const std::vector<std::string> &arguments, std::size_t &at,
                   Reading &reading) const;
    void readValue(std::size_t option, const std::string &word,
                   const std::vector<std::string> &arguments, std::size_t &at,
                   Reading &reading) const;
    void judge(const Reading &reading, const std::vector<std::string> &arguments) const;

    std::vector<Option> m_options;
};
