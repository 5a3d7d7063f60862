// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddsanswer.h"

#include "odds/chaincheck.h"
#include "odds/deckends.h"
#include "odds/deckodds.h"
#include "odds/kruskalodds.h"
#include "odds/oddssimulation.h"
#include "oddstool/chainreport.h"
#include "oddstool/deckreport.h"
#include "oddstool/oddsreport.h"
#include "oddstool/rowvalues.h"
#include "oddstool/tabletext.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <sstream>

namespace {

// The page's work runs on the calling thread alone: the simulation is set to it, and a deal's
// memory estimate is taken for it.
constexpr int OneThread = 1;

// The answer's first line names its kind, the second holds the reason, and a blank line closes it.
std::string refused(const std::string &line)
{
    return "refused\n" + line + "\n\n";
}

// The note under a table, only when trials ran; an unset seed reads as 0 here.
std::string seedNote(const OddsOptions &o)
{
    return o.trials > 0 ? "seed " + std::to_string(o.seed.value_or(0)) : std::string();
}

// What the chart's curves are of, as the tool's plot titles them.
std::string chartTitle(const OddsOptions &o, const RowRule &rule)
{
    // Cards given for the deck take the card wording, with their count and the rule's starts; any
    // other row is described by the rule itself.
    if (!o.deckValues.empty())
        return "Kruskal count with the " + std::to_string(o.deckValues.size()) + " cards given, "
            + std::to_string(rule.starts())
            + " secret numbers: exact odds for cards drawn from them with replacement";
    return "Kruskal count with " + rule.describe() + ": exact odds that the walks meet";
}

} // namespace

// A null Progress is swapped for one that does nothing, so m_progress can be called everywhere
// without a check.
OddsAnswer::OddsAnswer(double memoryBytes, Progress progress)
    : m_memoryBytes(memoryBytes)
    , m_progress(progress ? std::move(progress) : [](double) { })
{ }

std::string OddsAnswer::answer(const std::string &fields) const
{
    const OddsForm form(OddsForm::parseFields(fields));
    // The form's own refusals, from its options or its rule, come back before any work starts.
    if (!form.refusal().empty())
        return refused(form.refusal());
    try {
        // A chain is answered first, whatever else the fields hold; only then does exact choose
        // between a deal and a table.
        if (form.task() == OddsForm::Task::Chain)
            return chain(form.options());
        if (form.options().exact)
            return dealExactly(form.options(), form.shares());
        return table(form.options());
    } catch (const std::bad_alloc &) {
        // The message for running out of memory follows the option that was set: exact deals are
        // pointed to shuffling, and tables to fewer or shorter lengths.
        return refused(form.options().exact
                           ? "the memory ran out dealing the deck exactly: the browser gave the "
                             "page less than it needs; shuffle it instead"
                           : "the memory ran out: give a shorter --length or fewer lengths");
    } catch (const std::invalid_argument &bad) {
        return refused(bad.what()); // a chain's values RowValues could not read
    }
}

// The exact odds, each row with its estimate when the row was simulated or dealt.
std::string OddsAnswer::table(const OddsOptions &o) const
{
    const RowRule rule = o.rule();
    std::optional<OddsSimulation> simulation;
    if (o.trials > 0) {
        simulation.emplace(rule, o.firstLength, o.lastLength, o.seed.value_or(0), o.spread);
        simulation->setThreads(OneThread);
        // Cards given by value take precedence over a count of decks; with neither, values are
        // drawn one by one.
        if (!o.deckValues.empty())
            simulation->dealFromCards(o.deckValues);
        else if (o.decks > 0)
            simulation->dealFrom(o.decks);
        simulation->run(o.trials, m_progress);
    }
    std::ostringstream out;
    OddsReport::Layout layout;
    layout.csv = true;
    layout.simulated = simulation.has_value();
    layout.lastLength = o.lastLength;
    layout.spreadStarts = o.spread ? rule.starts() : 0;
    OddsReport report(out, layout);
    report.header();
    KruskalOdds odds(rule, o.spread);
    const auto row = [&](const Odds &exact) {
        if (simulation) {
            const SimulatedOdds estimate = simulation->at(exact.length);
            report.row(exact, &estimate);
        } else {
            report.row(exact);
        }
        return true;
    };
    forEachLength(odds, o.firstLength, o.lastLength, o.lengthStep, row,
                  simulation ? OddsAnswer::Progress() : m_progress);
    // The lines are the kind, the seed note (empty when nothing was shuffled), the chart title,
    // then the CSV.
    return "table\n" + seedNote(o) + "\n" + chartTitle(o, rule) + "\n" + out.str();
}

std::string OddsAnswer::chain(const OddsOptions &o) const
{
    const RowRule rule = o.rule();
    const ChainCheck check(rule, RowValues::parse(*o.chain, rule));
    std::ostringstream out;
    ChainReport(check).print(out);
    // A chain has neither a seed note nor a chart title, so those two lines stay empty.
    return "chain\n\n\n" + out.str();
}

// p_first and p_two follow two walks at a time; the rest, unless --pairs, every walk.
std::string OddsAnswer::dealExactly(const OddsOptions &o, int shares) const
{
    const RowRule rule = o.rule();
    DeckOdds pairs(o.deckCounts(), rule.starts());
    std::optional<DeckEnds> walks;
    if (!o.pairsOnly)
        walks.emplace(o.deckCounts(), rule.starts(), o.lastLength);
    // The pairs are dealt first and let go of their levels before every walk is dealt.
    const double need = std::max(pairs.estimatedBytes(OneThread),
                                 walks && walks->ranked() ? walks->estimatedBytes(OneThread) : 0);
    // The deal is refused if the pairs' room is over DeckOdds' limit, if every walk is asked but
    // not ranked, or if the larger need is over the page's memory; the --pairs hint appears only
    // when every walk was asked for.
    if (pairs.roomBytes() > DeckOdds::MemoryLimitBytes || (walks && !walks->ranked())
        || need > m_memoryBytes)
        return refused("--exact would need about " + TableText::amount(need)
                       + " for this deck, more than the " + TableText::amount(m_memoryBytes)
                       + " this page may have: shuffle it instead"
                       + (walks ? ", or give --pairs for p_first and p_two alone" : ""));
    const double cards = pairs.cards();
    // When every walk follows, the pairs take the first half of the progress: with 52 cards,
    // position 26 reports 26/52/2 = 0.25, and the walks then run from 0.5 to 1.
    pairs.run([&](int position) { m_progress(position / cards / (walks ? 2 : 1)); }, shares);
    if (walks)
        walks->run([&](int position, double) { m_progress(0.5 + position / cards / 2); }, shares);
    std::ostringstream out;
    KruskalOdds drawn(rule);
    DeckReport::Columns columns;
    columns.ends = walks.has_value();
    columns.spreadStarts = o.spread ? rule.starts() : 0;
    // The spread is read once and passed unchanged to every row; with no walks it is empty.
    const std::vector<double> spread = walks ? walks->spread() : std::vector<double>();
    DeckReport report(out, true, o.lastLength, columns);
    report.header();
    forEachLength(drawn, o.firstLength, o.lastLength, o.lengthStep, [&](const Odds &odds) {
        report.row(pairs.at(odds.length), walks ? walks->at(odds.length) : DeckEnds::Figures{},
                   spread, odds);
        return true;
    });
    // A deal has no seed note and no chart title, so both lines are empty.
    return "table\n\n\n" + out.str();
}
