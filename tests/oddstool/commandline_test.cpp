// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/argumenttext.h"
#include "oddstool/commandline.h"
#include "oddstool/optionerror.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Args = std::vector<std::string>;

namespace {

// A few options of each kind: a switch with a short name, a switch, a value, and a value
// kept byte for byte.
const CommandLine &commandLine()
{
    static const CommandLine line({{{"h", "help"}, false, false},
                                   {{"csv"}, false, false},
                                   {{"length"}, true, false},
                                   {{"plot"}, true, true}});
    return line;
}

// "help", "length=5": what was given, in order, or the refusal.
std::vector<std::string> read(const Args &args)
{
    static const char *const names[] = {"help", "csv", "length", "plot"};
    std::vector<std::string> found;
    try {
        for (const CommandLine::Given &given : commandLine().parse(args))
            found.push_back(names[given.option]
                            + (given.value.empty() ? std::string() : "=" + given.value));
    } catch (const OptionError &bad) {
        return {std::string("error: ") + bad.what()};
    }
    return found;
}

} // namespace

TEST(CommandLine, ReadsOptionsAndTheirValues)
{
    struct Case
    {
        Args args;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {{}, {}},
        {{"--length", "5", "--csv"}, {"length=5", "csv"}},
        {{"--length=5..9"}, {"length=5..9"}},
        {{"--length=5=6"}, {"length=5=6"}},
        {{"-h"}, {"help"}},
        {{"--h"}, {"help"}},
        {{"--csv", "--"}, {"csv"}},
        {{"--"}, {}},
        // A value is the next word, whatever it looks like.
        {{"--length", "--csv"}, {"length=--csv"}},
        {{"--length", "--"}, {"length=--"}},
        {{"--length", "-h"}, {"length=-h"}},
        {{"--plot", "--length"}, {"plot=--length"}},
        // Text as UTF-8, a byte that is none as U+FFFD; a kept value as given.
        {{"--length", "caf\xc3\xa9"}, {"length=caf\xc3\xa9"}},
        {{"--length", "\xff"}, {"length=\xef\xbf\xbd"}},
        {{"--plot", "\xff.svg"}, {"plot=\xff.svg"}},
        {{"--plot=\xfe\xff.png"}, {"plot=\xfe\xff.png"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.args), c.found) << ::testing::PrintToString(c.args);
}

// The first fault by kind: an unknown option, then a known one's last fault, then a stray
// word, then an option given twice; each as the word typed shows it.
TEST(CommandLine, RefusesWithTheWordTyped)
{
    struct Case
    {
        Args args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=3"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-x=5"}, "unknown option '-x'"},
        {{"-hx"}, "unknown option '-hx'"},
        {{"-xh"}, "unknown option '-xh'"},
        {{"-help"}, "unknown option '-help'"},
        {{"-=h"}, "unknown option '-'"},
        {{"--=5"}, "unknown option '--'"},
        {{"---"}, "unknown option '---'"},
        {{"--\xff"}, "unknown option '\xef\xbf\xbd'"},
        {{"-\xf0\x9f\x98\x80"}, "unknown option '?'"},
        {{"-h\xc3\xa9=1"}, "unknown option '-h\xc3\xa9'"},
        {{"--csv=1", "--bogus"}, "unknown option '--bogus'"},
        {{"60", "--bogus"}, "unknown option '--bogus'"},
        {{"--bogus", "--", "--other"}, "unknown option '--bogus'"},
        // A value that holds the letters is no option: the word that is one is named.
        {{"--length", "-x5", "-x"}, "unknown option '-x'"},
        {{"--plot", "-hx", "-xh"}, "unknown option '-xh'"},
        {{"--length"}, "missing value after '--length'"},
        {{"--csv", "--plot"}, "missing value after '--plot'"},
        {{"--csv=yes"}, "unexpected value after '--csv'"},
        {{"--csv="}, "unexpected value after '--csv'"},
        {{"-h=1"}, "unexpected value after '-h'"},
        {{"-hh=1"}, "unexpected value after '-hh'"},
        {{"--help=1", "--csv=2"}, "unexpected value after '--csv'"},
        {{"--csv=1", "--plot"}, "missing value after '--plot'"},
        {{"--plot=a.svg", "--csv=1"}, "unexpected value after '--csv'"},
        {{"--csv=1", "60"}, "unexpected value after '--csv'"},
        {{"-"}, "unexpected argument '-'"},
        {{"60"}, "unexpected argument '60'"},
        {{"--csv", "60", "70"}, "unexpected argument '60'"},
        {{"--", "--csv"}, "unexpected argument '--csv'"},
        {{"\xff"}, "unexpected argument '\xef\xbf\xbd'"},
        {{"60", "--length", "5", "--length", "6"}, "unexpected argument '60'"},
        {{"--length", "5", "--length", "6"}, "--length is given more than once: give it once"},
        {{"-h", "--help"}, "--help is given more than once: give it once"},
        {{"-hh"}, "--help is given more than once: give it once"},
        {{"--length", "5", "--length", "6", "--csv", "--csv"},
         "--csv is given more than once: give it once"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.args), std::vector<std::string>{"error: " + c.error})
            << ::testing::PrintToString(c.args);
}

TEST(CommandLine, GivesShortNamesOnlyToSwitches)
{
    EXPECT_THROW(CommandLine({{{"l", "length"}, true, false}}), std::logic_error);
}

TEST(ArgumentText, ReplacesEachByteThatBeginsNoCharacter)
{
    struct Case
    {
        std::string bytes;
        std::string text;
    };
    const std::string r = "\xef\xbf\xbd";
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xe2\x82\xac", "\xe2\x82\xac"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"\xef\xbf\xbd", r},
        {"\xff", r},
        {"\x80", r},
        {"\xc3", r},                         // cut short at the end
        {"a\xe2\x82", "a" + r + r},          // each byte of a cut sequence alone
        {"\xe2\x82z", r + r + "z"},          // cut short by a byte that goes on
        {"\xc0\x80", r + r},                 // overlong
        {"\xe0\x80\x80", r + r + r},         // overlong
        {"\xed\xa0\x80x", r + r + r + "x"},  // a surrogate
        {"\xf4\x90\x80\x80", r + r + r + r}, // past U+10FFFF
        {"\xf5\x80\x80\x80", r + r + r + r}, // no lead at all
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"\xe2\x82\xac\xff\xfe\x80", "\xe2\x82\xac" + r + r + r},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ArgumentText::asText(c.bytes), c.text) << ::testing::PrintToString(c.bytes);
}
