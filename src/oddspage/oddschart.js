// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chart that tolvane-odds --plot draws, as inline SVG: p_all, p_two and p_first
// against the length, from a table's exact figures, with its curves told in words.
"use strict";

const Svg = "http://www.w3.org/2000/svg";
// The tool's chart: its size, frame, colours and most points.
const ChartSize = { width: 800, height: 500 };
const Frame = { left: 72, top: 48, right: 24, bottom: 56 };
const Curves = [["p_all", "#c01c28"], ["p_two", "#1c71d8"], ["p_first", "#26a269"]];
const MaxPoints = 2000;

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

// The table's rows by column name, an even spread of them for long ranges.
function chartPoints(lines) {
    const names = lines[0].split(",");
    const rows = lines.slice(1).map((line) => line.split(",").map(Number));
    const first = rows[0][0], last = rows[rows.length - 1][0];
    const stride = Math.max(1, Math.floor((last - first + 1) / MaxPoints));
    const kept = rows.filter((row) => (row[0] - first) % stride === 0 || row[0] === last);
    const points = kept.map((row) => Object.fromEntries(names.map((n, i) => [n, row[i]])));
    return { first, last, points };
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

function line(x1, y1, x2, y2, stroke, width = 1) {
    return svg("line", { x1, y1, x2, y2, stroke, "stroke-width": width });
}

function label(x, y, anchor, text) {
    return svg("text", { x, y, "text-anchor": anchor }, text);
}

// The percentages up the side, the lengths along the bottom, and the frame.
function chartGrid(picture, axes, rowKind) {
    const left = axes.x(axes.xFirst), right = axes.x(axes.xLast), bottom = axes.y(0);
    for (let percent = 0; percent <= 100; percent += 10)
        picture.append(line(left, axes.y(percent / 100), right, axes.y(percent / 100), "#ddd"));
    for (let percent = 0; percent <= 100; percent += 20)
        picture.append(label(left - 8, axes.y(percent / 100) + 4, "end", `${percent} %`));
    const step = Math.max(1, tickStep(axes.xLast - axes.xFirst, 8));
    for (let x = Math.ceil(axes.xFirst / step) * step; x <= axes.xLast + 1e-9; x += step) {
        picture.append(line(axes.x(x), bottom, axes.x(x), bottom + 5, "black"));
        picture.append(label(axes.x(x), bottom + 19, "middle", x.toFixed(0)));
    }
    picture.append(svg("rect", { x: Frame.left, y: Frame.top, width: axes.width,
        height: axes.height, fill: "none", stroke: "black" }));
    const along = rowKind === "dice" ? "chain length L"
        : rowKind === "cards" ? "cards in the row N" : "row length N";
    picture.append(label(Frame.left + axes.width / 2, bottom + 40, "middle", along));
}

// Each figure against the length; a lone length is a dot.
function chartCurves(picture, axes, points) {
    for (const [name, colour] of Curves) {
        if (points.length === 1) {
            const [p] = points;
            picture.append(svg("circle", { cx: axes.x(p.length), cy: axes.y(p[name]), r: 3,
                fill: colour }));
            continue;
        }
        const at = (p) => `${axes.x(p.length).toFixed(2)},${axes.y(p[name]).toFixed(2)}`;
        const path = points.map((p, i) => `${i ? "L" : "M"}${at(p)}`).join("");
        picture.append(svg("path", { d: path, fill: "none", stroke: colour, "stroke-width": 2 }));
    }
}

// Bottom right, where the curves have left the corner free.
function chartLegend(picture, axes, rowKind) {
    const words = rowKind === "dice"
        ? ["all faces end on one die", "two random faces meet", "face 1 meets a random face"]
        : ["all starts end in one place", "two random starts meet", "start 1 meets a random start"];
    const left = Frame.left + axes.width - 314, top = axes.y(0) - 86;
    picture.append(svg("rect", { x: left, y: top, width: 300, height: 74, fill: "white",
        stroke: "#999" }));
    Curves.forEach(([name, colour], row) => {
        const y = top + 16 + 22 * row;
        picture.append(line(left + 10, y, left + 34, y, colour, 2));
        picture.append(label(left + 42, y + 5, "start", `${name}: ${words[row]}`));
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

// The chart of a table's CSV lines, titled as the tool titles it.
function oddsChart(lines, title, rowKind) {
    const { first, last, points } = chartPoints(lines);
    const axes = chartAxes(first, last);
    const picture = svg("svg", { viewBox: `0 0 ${ChartSize.width} ${ChartSize.height}`,
        role: "img", "aria-labelledby": "chart-title chart-words", class: "chart",
        id: "odds-chart", width: "100%" });
    picture.style.maxWidth = `${ChartSize.width}px`;
    picture.append(svg("title", { id: "chart-title" }, title),
        svg("desc", { id: "chart-words" }, chartWords(points)));
    picture.append(svg("rect", { width: ChartSize.width, height: ChartSize.height,
        fill: "white" }));
    chartGrid(picture, axes, rowKind);
    const heading = label(ChartSize.width / 2, 28, "middle", title);
    heading.classList.add("chart-heading");
    picture.append(heading);
    chartCurves(picture, axes, points);
    chartLegend(picture, axes, rowKind);
    return picture;
}
