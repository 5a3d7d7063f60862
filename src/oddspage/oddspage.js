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
const Svg = "http://www.w3.org/2000/svg";
// The chart as the tool's --plot draws it: its size, frame, colours and most points.
const ChartSize = { width: 800, height: 500 };
const Frame = { left: 72, top: 48, right: 24, bottom: 56 };
const Curves = [["p_all", "#c01c28"], ["p_two", "#1c71d8"], ["p_first", "#26a269"]];
const MaxPoints = 2000;

let worker = null;
let limits = null;
let asked = null; // what the running task was asked, for its caption
let toldTenths = 0;

function engineScript() {
    const parts = ["odds-engine", "odds-worker"].map((id) => document.getElementById(id).textContent);
    return URL.createObjectURL(new Blob([parts.join("\n")], { type: "text/javascript" }));
}

function startWorker() {
    worker = new Worker(engineScript());
    worker.onmessage = (event) => heard(event.data);
    worker.onerror = (event) => finish(`The engine failed: ${event.message}`);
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
        for (let d = limits.maxDecks; d >= limits.minDecks; --d)
            deck.options.add(new Option(`${d} shuffled deck${d === 1 ? "" : "s"} of ${limits.cardsPerDeck} cards (--deck ${d})`, d), 1);
        document.getElementById("deck-trials").textContent = limits.deckTrials.toLocaleString("en");
        document.getElementById("max-rows").textContent = limits.maxRows.toLocaleString("en");
        statusLine.textContent = "Ready.";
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
    statusLine.textContent = `${asked.doing}…`;
    worker.postMessage({ fields: fieldLines(task) });
}

function progressed(done) {
    progressBar.value = done;
    const tenths = Math.floor(done / TellEvery);
    if (tenths > toldTenths && tenths < 10) {
        toldTenths = tenths;
        statusLine.textContent = `${asked.doing}: ${tenths * 10} % done.`;
    }
}

function finish(words) {
    busy(false);
    statusLine.textContent = words;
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
    const rows = showTable(body, note);
    if (title)
        results.append(chart(body, title));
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
    const deck = f.get("deck") === "cards" ? "the deck's own cards" : `${decks} deck${decks === 1 ? "" : "s"}`;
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

function svg(tag, attributes, text) {
    const element = document.createElementNS(Svg, tag);
    for (const [name, value] of Object.entries(attributes))
        element.setAttribute(name, value);
    if (text !== undefined)
        element.textContent = text;
    return element;
}

// A round step for about `ticks` ticks over `span`.
function tickStep(span, ticks) {
    const raw = span / ticks;
    const magnitude = 10 ** Math.floor(Math.log10(raw));
    for (const m of [1, 2, 5])
        if (raw <= m * magnitude)
            return m * magnitude;
    return 10 * magnitude;
}

// The lengths and the three chances of the table, an even spread of them for long ranges.
function chartPoints(lines) {
    const names = lines[0].split(",");
    const rows = lines.slice(1).map((line) => line.split(",").map(Number));
    const first = rows[0][0], last = rows[rows.length - 1][0];
    const stride = Math.max(1, Math.floor((last - first + 1) / MaxPoints));
    const kept = rows.filter((row) => (row[0] - first) % stride === 0 || row[0] === last);
    return { first, last, points: kept.map((row) => Object.fromEntries(names.map((n, i) => [n, row[i]]))) };
}

function chartAxes(first, last) {
    const [xFirst, xLast] = first === last ? [first - 1, last + 1] : [first, last];
    const width = ChartSize.width - Frame.left - Frame.right;
    const height = ChartSize.height - Frame.top - Frame.bottom;
    return {
        xFirst, xLast, width, height,
        x: (length) => Frame.left + (length - xFirst) / (xLast - xFirst) * width,
        y: (p) => Frame.top + height - p * height,
    };
}

function chartGrid(picture, axes, rowKind) {
    for (let percent = 0; percent <= 100; percent += 10)
        picture.append(svg("line", { x1: axes.x(axes.xFirst), x2: axes.x(axes.xLast), y1: axes.y(percent / 100), y2: axes.y(percent / 100), stroke: "#ddd" }));
    for (let percent = 0; percent <= 100; percent += 20)
        picture.append(svg("text", { x: Frame.left - 8, y: axes.y(percent / 100) + 4, "text-anchor": "end" }, `${percent} %`));
    const step = Math.max(1, tickStep(axes.xLast - axes.xFirst, 8));
    for (let x = Math.ceil(axes.xFirst / step) * step; x <= axes.xLast + 1e-9; x += step) {
        picture.append(svg("line", { x1: axes.x(x), x2: axes.x(x), y1: axes.y(0), y2: axes.y(0) + 5, stroke: "black" }));
        picture.append(svg("text", { x: axes.x(x), y: axes.y(0) + 19, "text-anchor": "middle" }, x.toFixed(0)));
    }
    picture.append(svg("rect", { x: Frame.left, y: Frame.top, width: axes.width, height: axes.height, fill: "none", stroke: "black" }));
    const along = rowKind === "dice" ? "chain length L" : rowKind === "cards" ? "cards in the row N" : "row length N";
    picture.append(svg("text", { x: Frame.left + axes.width / 2, y: axes.y(0) + 40, "text-anchor": "middle" }, along));
}

function chartCurves(picture, axes, points) {
    for (const [name, colour] of Curves) {
        if (points.length === 1) {
            picture.append(svg("circle", { cx: axes.x(points[0].length), cy: axes.y(points[0][name]), r: 3, fill: colour }));
            continue;
        }
        const path = points.map((p, i) => `${i ? "L" : "M"}${axes.x(p.length).toFixed(2)},${axes.y(p[name]).toFixed(2)}`);
        picture.append(svg("path", { d: path.join(""), fill: "none", stroke: colour, "stroke-width": 2 }));
    }
}

function chartLegend(picture, axes, rowKind) {
    const dice = rowKind === "dice";
    const words = dice ? ["all faces end on one die", "two random faces meet", "face 1 meets a random face"]
        : ["all starts end in one place", "two random starts meet", "start 1 meets a random start"];
    const left = Frame.left + axes.width - 314, top = axes.y(0) - 86;
    picture.append(svg("rect", { x: left, y: top, width: 300, height: 74, fill: "white", stroke: "#999" }));
    Curves.forEach(([name, colour], row) => {
        const y = top + 16 + 22 * row;
        picture.append(svg("line", { x1: left + 10, x2: left + 34, y1: y, y2: y, stroke: colour, "stroke-width": 2 }));
        picture.append(svg("text", { x: left + 42, y: y + 5 }, `${name}: ${words[row]}`));
    });
}

// In words, for a screen reader: where each curve starts, dips lowest between, and ends.
function chartWords(points) {
    const at = (p, name) => `${(100 * p[name]).toFixed(2)} % at ${p.length}`;
    const first = points[0], last = points[points.length - 1];
    const curve = (name) => {
        if (points.length === 1)
            return `${name} ${at(first, name)}`;
        const lowest = points.reduce((low, p) => (p[name] < low[name] ? p : low));
        const dip = lowest !== first && lowest !== last ? `, lowest ${at(lowest, name)},` : "";
        return `${name} from ${at(first, name)}${dip} to ${at(last, name)}`;
    };
    return `${Curves.map(([name]) => curve(name)).join("; ")}.`;
}

// p_all, p_two and p_first against the length, from the table's exact figures.
function chart(lines, title) {
    const { first, last, points } = chartPoints(lines);
    const axes = chartAxes(first, last);
    const rowKind = asked.fields.get("row");
    const picture = svg("svg", { viewBox: `0 0 ${ChartSize.width} ${ChartSize.height}`, role: "img", "aria-labelledby": "chart-title chart-words", class: "chart", id: "odds-chart", width: "100%" });
    picture.style.maxWidth = `${ChartSize.width}px`;
    picture.append(svg("title", { id: "chart-title" }, title), svg("desc", { id: "chart-words" }, chartWords(points)));
    picture.append(svg("rect", { width: ChartSize.width, height: ChartSize.height, fill: "white" }));
    chartGrid(picture, axes, rowKind);
    picture.append(svg("text", { x: ChartSize.width / 2, y: 28, "text-anchor": "middle", class: "chart-heading" }, title));
    chartCurves(picture, axes, points);
    chartLegend(picture, axes, rowKind);
    return picture;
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
