// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dicewords.h"

namespace DiceWords {

namespace {

std::string number(int n)
{
    return std::to_string(n);
}

// "einem Würfel", "2 Würfeln" after "auf": German declines both here.
std::string onDice(int count)
{
    return count == 1 ? std::string("einem Würfel") : number(count) + " Würfeln";
}

} // namespace

std::string colourName(DieColour colour)
{
    return colour == DieColour::Red ? "rot" : "gelb";
}

std::string dieName(int die, std::string_view face)
{
    return "Würfel " + number(die) + ": " + std::string(face);
}

std::string boardSummary(int dice, int lastRed)
{
    if (dice == 0)
        return "Keine Würfel";
    const std::string count = number(dice) + " Würfel";
    if (lastRed == 0)
        return count;
    return count + ", letzter roter Würfel: " + number(lastRed);
}

std::string walkOutcome(int walk, const std::vector<int> &landings)
{
    // The number makes each walk's words new, so a screen reader speaks a repeat too.
    const std::string which = number(walk) + ". Weg: landet auf ";
    if (landings.empty())
        return which + "keinem Würfel";
    return which + onDice(int(landings.size())) + " und endet auf Würfel "
        + number(landings.back());
}

std::string diceLeft(int count)
{
    if (count <= 0)
        return "Keine Würfel mehr";
    return count == 1 ? std::string("Noch ein Würfel") : "Noch " + number(count) + " Würfel";
}

std::string newChain(int count, int firstFace)
{
    return number(count) + " neue Würfel, " + DiceWords::firstFace(firstFace);
}

std::string firstFace(int face)
{
    return "Würfel 1 zeigt " + number(face);
}

} // namespace DiceWords
