// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The odds page: the form goes to the engine in a worker, and its answer comes back as
// the tool's CSV, shown as a table, or as a chain's lines. A refusal is shown beside the
// form and told in the status region.
"use strict";

const form = document.getElementById("odds");
const statusLine = document.getElementById("status");
const refusal = document.getElementById("refusal");
const results = document.getElementById("results");
const progressBar = document.getElementById("progress");
const stopButton = document.getElementById("stop");
const taskButtons = form.querySelectorAll("button[type=submit]");
const TellEvery = 0.1; // the status tells the progress by tenths, the bar moves on each step
// A quick answer is told alone: a screen reader that hears "Computing…" and the answer
// in one breath reads the answer twice.
const TellDoingAfter = 500; // ms

let worker = null;
let limits = null;
let asked = null; // what the running task was asked, for its caption
let toldTenths = 0;
let tellDoing = null; // the timer that tells the work under way

function engineScript() {
    const parts = ["odds-engine", "odds-worker"]
        .map((id) => document.getElementById(id).textContent);
    return URL.createObjectURL(new Blob([parts.join("\n")], { type: "text/javascript" }));
}

function startWorker() {
    worker = new Worker(engineScript());
    worker.onmessage = (event) => heard(event.data);
    worker.onerror = (event) => finish(`The engine failed: ${event.message}`);
}

// The same words again are a new answer all the same: changed, so that they are heard.
function tell(words) {
    clearTimeout(tellDoing);
    statusLine.textContent = statusLine.textContent === words ? words + "\u00a0" : words;
}

function heard(message) {
    if (message.limits)
        ready(message.limits);
    else if (message.progress !== undefined)
        progressed(message.progress);
    else
        answered(message.answer);
}

function busy(on) {
    for (const button of taskButtons)
        button.disabled = on;
    stopButton.disabled = !on;
    progressBar.hidden = !on;
    progressBar.value = 0;
}

// The fields' bounds and defaults are the tool's, from the engine.
function ready(bounds) {
    const first = limits === null;
    limits = bounds;
    if (first) {
        for (const input of form.querySelectorAll("[data-min]"))
            input.min = limits[input.dataset.min];
        for (const input of form.querySelectorAll("[data-max]"))
            input.max = limits[input.dataset.max];
        for (const input of form.querySelectorAll("[data-default]"))
            input.defaultValue = limits[input.dataset.default];
        const deck = document.getElementById("deck");
        for (let d = limits.maxDecks; d >= limits.minDecks; --d) {
            const decks = `${d} shuffled deck${d === 1 ? "" : "s"}`;
            const words = `${decks} of ${limits.cardsPerDeck} cards (--deck ${d})`;
            deck.options.add(new Option(words, d), 1);
        }
        document.getElementById("deck-trials").textContent = limits.deckTrials.toLocaleString("en");
        document.getElementById("max-rows").textContent = limits.maxRows.toLocaleString("en");
        tell("Ready.");
    }
    busy(false);
}

// Only the kind of row chosen takes its fields: the others are shown, but unavailable.
function rowFields() {
    const row = form.elements.row.value;
    form.elements.sides.disabled = row !== "dice";
    form.elements.court.disabled = row !== "cards";
    form.elements.weights.disabled = row !== "weights";
}

// Cards count their rows by half decks unless the lengths were changed.
function rowChanged() {
    rowFields();
    const cards = form.elements.row.value === "cards";
    const [first, last, step] = ["first", "last", "step"].map((name) => form.elements[name]);
    const dice = [limits.defaultFirstLength, limits.defaultLastLength, limits.defaultLengthStep];
    const deck = [limits.defaultCardsStep, limits.defaultLastCards, limits.defaultCardsStep];
    const now = [first.value, last.value, step.value].map(Number);
    const from = cards ? dice : deck;
    if (now.every((value, i) => value === from[i]))
        [first.value, last.value, step.value] = cards ? deck : dice;
}

function randomSeed() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
}

function fieldLines(task) {
    const shares = navigator.hardwareConcurrency || 1;
    const lines = [`task=${task}`, `drawn-seed=${randomSeed()}`, `shares=${shares}`];
    for (const [name, value] of new FormData(form))
        lines.push(`${name}=${String(value).replace(/[\r\n]+/g, " ")}`);
    return lines.join("\n");
}

// What the status calls the work while it runs.
function doing(task) {
    const f = asked.fields;
    if (task === "chain")
        return "Checking the chain";
    if (task === "table")
        return "Computing";
    if (f.get("exact"))
        return "Dealing";
    return f.get("deck") ? "Shuffling" : "Drawing rows";
}

function submitted(event) {
    event.preventDefault();
    if (!limits || !stopButton.disabled)
        return;
    const button = event.submitter || taskButtons[0];
    const task = button.value;
    // A refusal shows beside the button that asked.
    button.closest("fieldset").append(refusal);
    asked = { task, fields: new FormData(form) };
    refusal.textContent = "";
    toldTenths = 0;
    busy(true);
    asked.doing = doing(task);
    tellDoing = setTimeout(() => tell(`${asked.doing}…`), TellDoingAfter);
    worker.postMessage({ fields: fieldLines(task) });
}

function progressed(done) {
    progressBar.value = done;
    const tenths = Math.floor(done / TellEvery);
    if (tenths > toldTenths && tenths < 10) {
        toldTenths = tenths;
        tell(`${asked.doing}: ${tenths * 10} % done.`);
    }
}

function finish(words) {
    busy(false);
    tell(words);
}

function answered(answer) {
    const [kind, note, title, ...body] = answer.replace(/\n$/, "").split("\n");
    if (kind === "refused") {
        results.replaceChildren(); // the figures shown were asked for otherwise
        refusal.textContent = note;
        finish(`Refused: ${note}`);
        return;
    }
    results.replaceChildren();
    if (kind === "chain") {
        showChain(body);
        finish("The chain is checked.");
        return;
    }
    // The chart above the table, which may run long.
    if (title)
        results.append(oddsChart(body, title, asked.fields.get("row")));
    const rows = showTable(body, note);
    finish(`The table is ready: ${rows} length${rows === 1 ? "" : "s"}${note ? `, ${note}` : ""}.`);
}

function showChain(lines) {
    const heading = document.createElement("h2");
    heading.textContent = "The chain's walks";
    const list = document.createElement("ul");
    list.id = "chain-lines";
    for (const line of lines) {
        const item = document.createElement("li");
        item.textContent = line;
        list.append(item);
    }
    results.append(heading, list);
}

// "Dice with 6 sides, lengths 10 to 60 by 10": what the table was asked for.
function caption() {
    const f = asked.fields;
    const row = f.get("row");
    const values = row === "dice" ? `Dice with ${f.get("sides")} sides`
        : row === "cards" ? `Cards, court cards ${f.get("court")}` : `Weights ${f.get("weights")}`;
    if (asked.task === "table" || !f.get("deck"))
        return `${values}, lengths ${f.get("first")} to ${f.get("last")} by ${f.get("step")}`
            + (asked.task === "deal" ? `, ${f.get("simulate")} rows drawn` : "");
    const decks = Number(f.get("deck"));
    const deck = f.get("deck") === "cards" ? "the deck's own cards"
        : `${decks} deck${decks === 1 ? "" : "s"}`;
    const how = f.get("exact") ? "dealt exactly" : "shuffled";
    return `${values}, ${deck} ${how}${f.get("length") ? `, lengths ${f.get("length")}` : ""}`;
}

function cell(tag, text, scope) {
    const element = document.createElement(tag);
    element.textContent = text;
    if (scope)
        element.scope = scope;
    return element;
}

// The CSV as a table: its header as column headers, each length as a row's header.
function showTable(lines, note) {
    const table = document.createElement("table");
    table.id = "odds-table";
    table.createCaption().textContent = caption();
    const head = table.createTHead().insertRow();
    for (const name of lines[0].split(","))
        head.append(cell("th", name, "col"));
    const body = table.createTBody();
    for (const line of lines.slice(1)) {
        const [length, ...figures] = line.split(",");
        const row = body.insertRow();
        row.append(cell("th", length, "row"));
        for (const figure of figures)
            row.append(cell("td", figure));
    }
    results.append(table);
    if (note) {
        const under = document.createElement("p");
        under.id = "table-note";
        under.textContent = `Shuffled with ${note}.`;
        results.append(under);
    }
    return lines.length - 1;
}

function stopped() {
    worker.terminate();
    finish("Stopped.");
    busy(true);
    stopButton.disabled = true;
    progressBar.hidden = true;
    startWorker();
}

form.addEventListener("submit", submitted);
stopButton.addEventListener("click", stopped);
for (const radio of form.elements.row)
    radio.addEventListener("change", rowChanged);
// A reset puts the dice back after the change events are heard.
form.addEventListener("reset", () => setTimeout(rowFields));
rowFields();
startWorker();
