// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's build step: `pagemaker glyphs` prints the characters its font must hold;
// `pagemaker page TEMPLATE FONT OUT` writes the page's shell with the window in it;
// `pagemaker layout` prints the caption and the stored layout, for the page's tests.
#include "pagemarkup.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

std::string contents(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "glyphs" && argc == 2) {
            std::cout << PageMarkup::glyphs();
            return 0;
        }
        if (command == "layout" && argc == 2) {
            std::cout << PageMarkup::layout();
            return 0;
        }
        if (command == "page" && argc == 5) {
            const std::string html = PageMarkup::page(contents(argv[2]), contents(argv[3]));
            std::ofstream out(argv[4], std::ios::binary);
            out << html;
            if (!out.flush())
                throw std::runtime_error(std::string("cannot write ") + argv[4]);
            return 0;
        }
    } catch (const std::exception &error) {
        std::cerr << "pagemaker: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: pagemaker glyphs | layout | page TEMPLATE FONT OUT\n";
    return 2;
}
