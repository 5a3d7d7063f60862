// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "oddstool/oddsoptions.h"

#include <map>
#include <string>

// The odds page's form read into the tool's options, with the tool's ranges and its words
// for what it refuses. Each field is named as the tool's long option; the row's kind,
// the task and the table's lengths are the page's own: row (dice, cards, weights), task
// (table, chain, deal), first, last and step. A deal's lengths are written as --length.
class OddsForm
{
public:
    enum class Task { Table, Chain, Deal };

    // The most rows a table shows: the tool prints any number, one at a time, but a page
    // holds them all, and a person reads no more.
    static constexpr int MaxRows = 10'000;

    using Fields = std::map<std::string, std::string>;

    // "name=value" lines.
    static Fields parseFields(const std::string &text);

    explicit OddsForm(const Fields &fields);

    Task task() const { return m_task; }
    const OddsOptions &options() const { return m_options; }
    // Empty when the form was good; else one line, as the tool would say it.
    const std::string &refusal() const { return m_refusal; }
    // In how many shares a deck dealt exactly sums each card's level: the tool shares it
    // among the cores, and the last digits of its sums follow, so the page shares it as
    // the tool would on the same machine. 1 unless the page says.
    int shares() const;

    // The options' row and deck, as the tool's OddsOptions::rule() and deckCounts() give
    // them: its option parser, which holds those, is no part of the page.
    static RowRule rule(const OddsOptions &o);
    static std::vector<int> deckCounts(const OddsOptions &o);

    // The bounds the form's fields take, as JSON for the page, from the tool's constants.
    static std::string limitsJson();

private:
    std::string field(const std::string &name) const;
    bool ticked(const std::string &name) const;
    void read();
    void readRow();
    void readTableLengths();
    void readDeal();
    void readDeckCards();
    void readDealLengths();

    Fields m_fields;
    Task m_task = Task::Table;
    OddsOptions m_options;
    std::string m_refusal;
};
