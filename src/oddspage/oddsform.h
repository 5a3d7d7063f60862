// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "oddstool/oddsoptions.h"

#include <map>
#include <string>
#include <vector>

// The odds page's form as the tool's command line, read by the tool's own option reader,
// so that what the page takes and refuses, and its words for it, are the tool's. Each
// field is named as the tool's long option, and an empty one is left to the tool's
// default; the row's kind, the task and the table's lengths are the page's own: row
// (dice, cards, weights), task (table, chain, deal), first, last and step. A deal's
// lengths are written as --length.
class OddsForm
{
public:
    enum class Task { Table, Chain, Deal };

    // The most rows a table shows: the tool prints any number, one at a time, but a page
    // holds them all, and a person reads no more.
    static constexpr int MaxRows = 10'000;

    using Fields = std::map<std::string, std::string>;
    using Arguments = std::vector<std::string>;

    // "name=value" lines.
    static Fields parseFields(const std::string &text);

    explicit OddsForm(const Fields &fields);

    Task task() const { return m_task; }
    // The tool's command line the form spells: what the tool is asked, bar the page's own.
    const Arguments &arguments() const { return m_arguments; }
    const OddsOptions &options() const { return m_options; }
    // Empty when the form was good; else one line, as the tool would say it.
    const std::string &refusal() const { return m_refusal; }
    // In how many shares a deck dealt exactly sums each card's level: the tool shares it
    // among the cores, and the last digits of its sums follow, so the page shares it as
    // the tool would on the same machine. 1 unless the page says.
    int shares() const;

    // The bounds the form's fields take, as JSON for the page, from the tool's constants.
    static std::string limitsJson();

private:
    std::string field(const std::string &name) const;
    bool ticked(const std::string &name) const;
    void pass(const std::string &name);
    void passSwitch(const std::string &name);
    void read();
    void spellRow();
    void spellDeal();
    void spellTableLengths();
    void stepTable();
    void holdRows() const;
    void seedShuffles();

    Fields m_fields;
    Task m_task = Task::Table;
    Arguments m_arguments;
    OddsOptions m_options;
    std::string m_refusal;
};
