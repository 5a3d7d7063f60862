// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the window: it paints what the module paints, shows and hides the
// controls, tells what a command did, and hands the controls' events and keys to the
// module. What a command does to the chain or the board is the module's alone.
var tolvanePage = (function () {
  'use strict';
  const byId = (id) => document.getElementById(id);
  const board = byId('DrawGrid1');
  const canvas = board.querySelector('canvas');
  const diceList = board.querySelector('.dice');
  const boardSummary = byId('DrawGrid1-summary');
  const outcome = byId('outcome');
  const radios = Array.from(document.querySelectorAll('#RadioGroup1 input'));
  const buttons = ['B_Tolvane', 'BitBtn2', 'B_walk'];
  const cellSize = 30;
  const clientWidth = canvas.width, clientHeight = canvas.height;

  // What each cell shows, drawn again when the screen's pixel ratio changes.
  const cells = new Map();
  let ratio = 1;
  let context = null;
  const colour = (rgb) => '#' + (rgb >>> 0).toString(16).padStart(6, '0');
  const cellKey = (x, y) => Math.floor(x / cellSize) + ',' + Math.floor(y / cellSize);

  function fill(left, top, width, height, rgb) {
    if (!context) setUpCanvas();
    // Whole device pixels: neighbouring cells meet without a seam.
    const x = Math.round(left * ratio), y = Math.round(top * ratio);
    context.fillStyle = colour(rgb);
    context.fillRect(x, y, Math.round((left + width) * ratio) - x,
                     Math.round((top + height) * ratio) - y);
  }

  // A canvas parses its font anew at each setting, and measures each text: both kept.
  let font = '';
  const measured = new Map();
  function write(x, y, text, pointSize, rgb, background) {
    if (!context) setUpCanvas();
    const wanted = Math.round(pointSize * 96 / 72) * ratio + 'px "Tolvane Sans"';
    if (font !== wanted) {
      context.font = font = wanted;
      measured.clear();
    }
    if (!measured.has(text)) {
      const metrics = context.measureText(text);
      measured.set(text, [Math.ceil(metrics.width), Math.round(metrics.fontBoundingBoxAscent),
                          Math.round(metrics.fontBoundingBoxDescent)]);
    }
    const [width, ascent, descent] = measured.get(text);
    const left = Math.round(x * ratio), top = Math.round(y * ratio);
    context.fillStyle = colour(background);
    context.fillRect(left, top, width, ascent + descent);
    context.fillStyle = colour(rgb);
    context.fillText(text, left, top + ascent);
  }

  // Made at the first die: until then the board is its background, and the page shows
  // sooner without a canvas to set up.
  function setUpCanvas() {
    ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(clientWidth * ratio);
    canvas.height = Math.round(clientHeight * ratio);
    context = canvas.getContext('2d', {alpha: false});
    context.textBaseline = 'alphabetic';
    font = ''; // a canvas made anew has its default font
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    // (No destructuring in for-of: emscripten 3.1.6's optimiser drops it.)
    for (const ops of cells.values())
      for (const op of ops) op[0](...op[1]);
    matchMedia('(resolution: ' + ratio + 'dppx)').addEventListener('change', setUpCanvas,
                                                                  {once: true});
  }

  let ready = false;
  const waiting = [];
  function call(handler, ...args) {
    if (ready) Module['_' + handler](...args);
    else waiting.push([handler, args]);
  }
  const visible = (id) => !byId(id).hidden;

  let toldBy = null; // the control whose outcome the status region holds, '' for none
  function forgetTold(id) {
    if (toldBy !== id) return;
    outcome.textContent = ''; // what it told is no longer true
    toldBy = null;
  }
  let pointerOnFace = false;

  const pendingWords = new Map(); // a focused button's outcome, its description once left
  for (const id of buttons) {
    const button = byId(id);
    button.addEventListener('click', () => call(id + 'Click'));
    button.addEventListener('blur', () => {
      if (pendingWords.has(button)) button.setAttribute('aria-description', pendingWords.get(button));
      pendingWords.delete(button);
    });
  }
  radios.forEach((radio, index) => {
    radio.addEventListener('change', () => {
      if (!radio.checked) return;
      // The face it told is die 1's no longer; the radio group speaks the new one.
      if (!pointerOnFace) forgetTold('');
      call('RadioGroup1Click', index, pointerOnFace ? 1 : 0);
      pointerOnFace = false;
    });
  });
  byId('RadioGroup1').addEventListener('pointerdown', () => { pointerOnFace = true; });
  // A click beside the controls leaves the focus where it was, as in the window.
  byId('Tolvane').addEventListener('mousedown', (event) => {
    if (!event.target.closest('button, label, input')) event.preventDefault();
  });
  document.addEventListener('keydown', (event) => {
    pointerOnFace = false; // a press that checked nothing leaves a key's change untold
    if (event.key === 'Escape') {
      event.preventDefault(); // no button is a cancel button
      return;
    }
    if (event.key !== 'Enter') return;
    // Enter clicks the focused button, and from the faces OK; with Shift, Ctrl or Alt
    // it clicks nothing.
    event.preventDefault();
    if (event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) return;
    const focus = document.activeElement;
    if (focus && buttons.includes(focus.id)) call(focus.id + 'Click');
    else if (focus && radios.includes(focus) && visible('BitBtn2')) call('BitBtn2Click');
  }, true);

  return {
    start() {
      ready = true;
      Module._FormCreate();
      for (const waited of waiting.splice(0)) call(waited[0], ...waited[1]);
      document.documentElement.dataset.ready = 'true';
    },
    fillRect(left, top, width, height, rgb) {
      cells.set(cellKey(left, top), [[fill, [left, top, width, height, rgb]]]);
      fill(left, top, width, height, rgb);
    },
    textOut(x, y, text, pointSize, rgb, background) {
      const key = cellKey(x, y);
      if (!cells.has(key)) cells.set(key, []);
      cells.get(key).push([write, [x, y, text, pointSize, rgb, background]]);
      write(x, y, text, pointSize, rgb, background);
    },
    showControl(id, shown) { byId(id).hidden = !shown; },
    checkItem(index) { radios[index].checked = true; },
    describe(id, words) {
      // A focused button keeps no words while they are told: a screen reader would
      // speak them twice. They are its description from the moment the focus leaves.
      const button = byId(id);
      if (words && document.activeElement === button) {
        button.removeAttribute('aria-description');
        pendingWords.set(button, words);
      } else {
        pendingWords.delete(button);
        if (words) button.setAttribute('aria-description', words);
        else button.removeAttribute('aria-description');
      }
      if (!words) forgetTold(id);
    },
    announce(id, words) {
      // The same words again are still news: a changed text is what gets spoken.
      outcome.textContent = outcome.textContent === words ? words + '\u00a0' : words;
      toldBy = id;
    },
    showBoard(summary, lines) {
      if (boardSummary.textContent !== summary) boardSummary.textContent = summary;
      const dice = lines ? lines.trimEnd().split('\n').map((line) => line.split('\t')) : [];
      const items = Array.from(diceList.children);
      dice.forEach(([die, column, row, name, colourName], i) => {
        let item = items[i];
        if (!item) item = diceList.appendChild(document.createElement('li'));
        if (item.dataset.die !== die) {
          item.dataset.die = die;
          item.style.left = column * cellSize + 'px';
          item.style.top = row * cellSize + 'px';
        }
        if (item.getAttribute('aria-label') !== name) item.setAttribute('aria-label', name);
        // Read by line, the dice of a row one after another with their colours.
        const text = name + ', ' + colourName;
        if (item.textContent !== text) item.textContent = text;
      });
      for (const item of items.slice(dice.length)) item.remove();
    },
  };
})();

Module['onRuntimeInitialized'] = () => tolvanePage.start();
