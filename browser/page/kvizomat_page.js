// The page's side of the browser backend (common/console/browser/): the
// PC's text screen drawn on a canvas in the VGA font and the sixteen PC
// colours, the keys as the terminal backend hands them over, the waits that
// the program suspends in, its tones through Web Audio, and the menu that
// starts the three programs. window.kvizomat shows what happened, for the
// tests and the benchmark.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency, kvizomatFont, kvizomatCp852 */
'use strict';

Module.kvizomatPage = (() => {
  const kCellWidth = 8;
  const kCellHeight = 16;
  const kRows = 25;
  const kWidth = 80 * kCellWidth;
  const kHeight = kRows * kCellHeight;
  // The VGA's text mode at 70 Hz: characters blink every 16 frames, the
  // cursor every 8.
  const kBlinkMs = 16 * 1000 / 70.086;
  const kCursorBlinkMs = 8 * 1000 / 70.086;
  // The VGA cursor: the two lines under the character.
  const kCursorFirstLine = 14;
  const kPalette = [
    [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
    [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
    [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
    [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff],
  ];
  // How far ahead of the audio clock a stretch of sound starts after a
  // pause, so that the tones that follow join it without a gap.
  const kAudioLead = 0.03;
  const kVolume = 0.06;
  // The text copy for screen readers follows the screen once it has been
  // still this long, not every step of a slide-in.
  const kTextSettleMs = 150;
  // Named keys as the backend numbers them (NamedKey in terminal_keys.h).
  const kNamedKeyBase = 0x200000;
  const kNamedKeys = ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12'];
  const kShiftFunction = 12;
  const kCtrlFunction = 24;
  const kMoves = { ArrowUp: 36, ArrowDown: 37, ArrowLeft: 38, ArrowRight: 39, Home: 40, End: 41, PageUp: 42,
    PageDown: 43, Insert: 44, Delete: 45 };
  const kShiftTab = 46;
  const kEnter = 47;
  const kBackspace = 48;

  // The page's own texts (the programs' screens are the programs') in the
  // browser's language: Slovak, or English where the browser asks for
  // English before Slovak; Slovak for any other language.
  const kTexts = {
    sk: {
      menu: 'Ponuka Kvizomatu',
      play: 'Hrať',
      settings: 'Nastavenia',
      questions: 'Otázky',
      hallOfFame: 'Sieň slávy',
      files: 'Súbory',
      filesTitle: 'Súbory hry',
      filesAbout: 'Stiahni si ich, alebo nahraj otázky z čias DOSu (otazky.l00, otazky.b00, …): vyber ich, '
        + 'alebo ich sem pusti.',
      upload: 'Nahrať súbory otázok',
      close: 'Zavrieť',
      hallTitle: 'Kvizomatom sa stali',
      nobody: 'Zatiaľ nikto.',
      screen: 'Obrazovka Kvizomatu',
      typing: 'Text pre hru',
      keys: 'Klávesy',
      up: 'Hore',
      down: 'Dole',
      walkAway: 'Končím',
      walkAwayTitle: 'Ctrl+Q: odísť s tým, čo už máš',
      ended: { kvizomat: 'Hra sa skončila.', setup: 'Nastavenia sa skončili.', otazky: 'Editor otázok sa skončil.' },
      otherTab: 'Kvizomat je už otvorený v inej karte.',
      takeOver: 'Prevziať sem',
      taken: 'Kvizomat prevzala iná karta. Táto karta sa zastavila.',
      notRead: (error) => `Súbory hry sa nedajú načítať z prehliadača (${error}).`,
      notSaved: (error) => `Súbory hry sa nepodarilo uložiť v prehliadači (${error}).`,
      notQuestions: (name) => `${name}: nie je súbor otázok (otazky.lNN alebo otazky.bNN), nenahratý.`,
      uploaded: (name, bytes) => `${name}: nahratý (${bytes} ${bytes === 1 ? 'bajt'
        : bytes >= 2 && bytes <= 4 ? 'bajty' : 'bajtov'}).`,
      questionSets: 'Sady otázok',
      pickSpreadsheet: 'Nahrať CSV',
      setsShipped: 'Sady, ktoré sú s hrou',
      setsImport: 'Sada z tabuľky (CSV)',
      setsImportAbout: 'Vyber súbor CSV, alebo ho sem pusti. Stĺpce: level, question, A, B, C, D, correct '
        + '(alebo úroveň, otázka, A, B, C, D, správna). Sada s čo i len jednou chybou sa nenahrá, '
        + 'vypíšu sa všetky chyby.',
      importSet: 'Nahrať sadu otázok (CSV)',
      setsExport: 'Súbory otázok do tabuľky (CSV)',
      addSet: 'Pridať',
      setQuestions: (count) => `${count} ${count === 1 ? 'otázka' : count >= 2 && count <= 4 ? 'otázky' : 'otázok'}`,
      noQuestionFiles: 'Zatiaľ žiadny súbor otázok.',
      exportAs: (name) => `${name} ako CSV`,
    },
    en: {
      menu: 'Kvizomat menu',
      play: 'Play',
      settings: 'Settings',
      questions: 'Questions',
      hallOfFame: 'Hall of fame',
      files: 'Files',
      filesTitle: 'The game\'s files',
      filesAbout: 'Download them, or upload questions from the DOS days (otazky.l00, otazky.b00, …): choose them, '
        + 'or drop them here.',
      upload: 'Upload question files',
      close: 'Close',
      hallTitle: 'Hall of fame',
      nobody: 'Nobody yet.',
      screen: 'The Kvizomat screen',
      typing: 'Text for the game',
      keys: 'Keys',
      up: 'Up',
      down: 'Down',
      walkAway: 'I quit',
      walkAwayTitle: 'Ctrl+Q: walk away with what you have won',
      ended: { kvizomat: 'The game has ended.', setup: 'The settings program has ended.',
        otazky: 'The question editor has ended.' },
      otherTab: 'Kvizomat is already open in another tab.',
      takeOver: 'Move it here',
      taken: 'Another tab has taken Kvizomat over. This tab has stopped.',
      notRead: (error) => `The game's files cannot be read from the browser (${error}).`,
      notSaved: (error) => `The game's files could not be saved in the browser (${error}).`,
      notQuestions: (name) => `${name}: not a question file (otazky.lNN or otazky.bNN), not uploaded.`,
      uploaded: (name, bytes) => `${name}: uploaded (${bytes} ${bytes === 1 ? 'byte' : 'bytes'}).`,
      questionSets: 'Question sets',
      pickSpreadsheet: 'Upload CSV',
      setsShipped: 'Sets that come with the game',
      setsImport: 'A set from a spreadsheet (CSV)',
      setsImportAbout: 'Choose a CSV file, or drop it here. Columns: level, question, A, B, C, D, correct '
        + '(or úroveň, otázka, A, B, C, D, správna). A set with a single fault is not uploaded, and every '
        + 'fault is listed.',
      importSet: 'Upload a question set (CSV)',
      setsExport: 'Question files as spreadsheets (CSV)',
      addSet: 'Add',
      setQuestions: (count) => `${count} ${count === 1 ? 'question' : 'questions'}`,
      noQuestionFiles: 'No question file yet.',
      exportAs: (name) => `${name} as CSV`,
    },
  };
  function languageOf(languages) {
    for (const language of languages) {
      const primary = String(language).toLowerCase().split('-')[0];
      if (primary === 'sk' || primary === 'cs') {
        return 'sk';
      }
      if (primary === 'en') {
        return 'en';
      }
    }
    return 'sk';
  }
  const kLanguage = languageOf(navigator.languages && navigator.languages.length ? navigator.languages
    : [navigator.language || 'sk']);
  const texts = kTexts[kLanguage];

  const state = {
    tones: [],        // every tone the program set: {hz, at (its timeline), wall (when it came)}
    audioLog: [],     // what went to Web Audio: {hz, start, stop} in the audio clock's seconds
    bells: 0,
    frames: 0,        // screens drawn
    presented: 0,     // screens handed over by the program
    lastDrawn: 0,     // performance.now() of the last drawing (a blink's too)
    lastContentDrawn: 0, // ... of the last drawing of a screen the program handed over
    lastPresentedAt: 0,  // ... when the program last handed a screen over
    screenText: '',   // that screen's text, at once
    running: null,    // the program that runs, or null at the menu
    takingText: false, // the program reads a line of text
    refused: false,   // another tab has the game folder
    lost: false,      // another tab took the game folder over
    uploads: 0,       // uploads done
    timing: { script: performance.now() }, // the start's steps, for the benchmark
    ended: null,      // the last program's end: {program, status, error}
    audio: null,
    language: kLanguage,
    texts: kTexts,
    languageOf,
  };
  window.kvizomat = state;

  const canvas = document.getElementById('screen');
  const context2d = canvas.getContext('2d', { alpha: false });
  const image = context2d.createImageData(kWidth, kHeight);
  const pixels = new Uint32Array(image.data.buffer);
  const textCopy = document.getElementById('screen-text');
  const keysBar = document.getElementById('keys');
  const typing = document.getElementById('typing');
  const menu = document.getElementById('menu');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');

  // The page's texts in its language, over the Slovak ones of the shell.
  // The screen's text copy stays Slovak, as the programs write it.
  function showTexts() {
    document.documentElement.lang = kLanguage;
    const set = (selector, property, value) => {
      const element = document.querySelector(selector);
      if (element && property === 'ariaLabel') {
        element.setAttribute('aria-label', value);
      } else if (element) {
        element[property] = value;
      }
    };
    set('#menu', 'ariaLabel', texts.menu);
    set('#play', 'textContent', texts.play);
    set('#settings', 'textContent', texts.settings);
    set('#questions', 'textContent', texts.questions);
    set('#hall-of-fame', 'textContent', texts.hallOfFame);
    set('#files', 'textContent', texts.files);
    set('#files-title', 'textContent', texts.filesTitle);
    set('#files-about', 'textContent', texts.filesAbout);
    set('#upload', 'ariaLabel', texts.upload);
    set('#files-close', 'textContent', texts.close);
    set('#hall-title', 'textContent', texts.hallTitle);
    set('#hall-empty', 'textContent', texts.nobody);
    set('#hall-close', 'textContent', texts.close);
    set('#screen', 'ariaLabel', texts.screen);
    set('#typing', 'ariaLabel', texts.typing);
    set('#keys', 'ariaLabel', texts.keys);
    set('#keys [data-named="36"]', 'ariaLabel', texts.up);
    set('#keys [data-named="37"]', 'ariaLabel', texts.down);
    set('#walk-away', 'textContent', texts.walkAway);
    set('#walk-away', 'title', texts.walkAwayTitle);
    set('#question-sets', 'textContent', texts.questionSets);
    set('#csv-pick', 'textContent', texts.pickSpreadsheet);
    set('#sets-title', 'textContent', texts.questionSets);
    set('#sets-shipped-title', 'textContent', texts.setsShipped);
    set('#sets-import-title', 'textContent', texts.setsImport);
    set('#sets-import-text', 'textContent', texts.setsImportAbout);
    set('#csv-import', 'ariaLabel', texts.importSet);
    set('#csv-upload', 'ariaLabel', texts.importSet);
    set('#sets-export-title', 'textContent', texts.setsExport);
    set('#sets-close', 'textContent', texts.close);
  }
  showTexts();

  const glyphs = Uint8Array.from(atob(kvizomatFont), (c) => c.charCodeAt(0));
  // RGBA as the canvas's bytes lie in a 32-bit word of this machine.
  const littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
  const colours = kPalette.map(([r, g, b]) => (littleEndian
    ? (0xff000000 | b << 16 | g << 8 | r) >>> 0 : (r << 24 | g << 16 | b << 8 | 0xff) >>> 0));

  let cells = new Uint8Array(80 * kRows * 2);
  let columns = 80;
  let cursor = { column: 1, row: 1 };
  let hasBlinking = false;
  let dirty = true;
  let drawnPhase = -1;
  let text = '';
  let textTimer = null;
  const keys = [];
  let pending = null;
  let choosing = null;
  let audioOffset = null;
  let openTone = null;
  let gain = null;

  // --- The screen ------------------------------------------------------------

  function draw(now) {
    const blinkOff = Math.floor(now / kBlinkMs) % 2 === 1;
    const cursorOn = Math.floor(now / kCursorBlinkMs) % 2 === 0;
    const cellWidth = kWidth / columns;
    const stretch = cellWidth / kCellWidth;
    for (let row = 0; row < kRows; ++row) {
      for (let column = 0; column < columns; ++column) {
        const at = (row * columns + column) * 2;
        const glyph = cells[at];
        const attribute = cells[at + 1];
        const background = colours[attribute >> 4 & 7];
        const foreground = attribute & 128 && blinkOff ? background : colours[attribute & 15];
        const underCursor = cursorOn && column === cursor.column - 1 && row === cursor.row - 1;
        for (let line = 0; line < kCellHeight; ++line) {
          let bits = glyphs[glyph * kCellHeight + line];
          if (underCursor && line >= kCursorFirstLine) {
            bits = 0xff;
          }
          let pixel = (row * kCellHeight + line) * kWidth + column * cellWidth;
          for (let bit = 0x80; bit; bit >>= 1) {
            const colour = bits & bit ? foreground : background;
            for (let repeat = 0; repeat < stretch; ++repeat) {
              pixels[pixel++] = colour;
            }
          }
        }
      }
    }
    context2d.putImageData(image, 0, 0);
    state.frames += 1;
    state.lastDrawn = performance.now();
  }

  function phaseAt(now) {
    return (hasBlinking ? Math.floor(now / kBlinkMs) % 2 : 0) * 2 + Math.floor(now / kCursorBlinkMs) % 2;
  }

  function frame(now) {
    const phase = phaseAt(now);
    if (dirty || phase !== drawnPhase) {
      const content = dirty;
      dirty = false;
      drawnPhase = phase;
      draw(now);
      if (content) {
        state.lastContentDrawn = state.lastDrawn;
      }
    }
    requestAnimationFrame(frame);
  }

  // The largest whole number of device pixels per VGA pixel that fits,
  // under it (or, on a touch screen on its side, beside it: shell.html's
  // rule of the same query) what else the page shows. A screen too small
  // for two (a phone upright) takes the width it has instead: smaller than
  // that, the text could not be read.
  const keysBeside = window.matchMedia('(pointer: coarse) and (orientation: landscape) and (max-height: 500px)');
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const stage = canvas.parentElement;
    const top = stage.getBoundingClientRect().top;
    const beside = keysBeside.matches && document.body.classList.contains('running');
    let below = 0;
    let besideWidth = 0;
    for (const element of [keysBar, typing, menu]) {
      if (beside && element !== menu) {
        besideWidth = Math.max(besideWidth, element.getBoundingClientRect().width);
      } else if (element.compareDocumentPosition(stage) & Node.DOCUMENT_POSITION_PRECEDING) {
        below += element.offsetHeight;
      }
    }
    const width = Math.max(0, document.documentElement.clientWidth - besideWidth) * ratio;
    const height = Math.max(0, window.innerHeight - top - below) * ratio;
    const fits = Math.min(width / kWidth, height / kHeight);
    const scale = fits >= 2 ? Math.floor(fits) : Math.max(fits, 0.25);
    canvas.style.width = `${kWidth * scale / ratio}px`;
    canvas.style.height = `${kHeight * scale / ratio}px`;
  }

  function showText(now) {
    if (textCopy.textContent !== now) {
      textCopy.textContent = now;
    }
  }

  function show(view, width, cursorColumn, cursorRow, screenText) {
    cells = view.slice();
    columns = width;
    cursor = { column: cursorColumn, row: cursorRow };
    hasBlinking = false;
    for (let at = 1; at < cells.length; at += 2) {
      if (cells[at] & 128) {
        hasBlinking = true;
        break;
      }
    }
    dirty = true;
    state.presented += 1;
    state.lastPresentedAt = performance.now();
    state.screenText = screenText;
    if (screenText !== text) {
      text = screenText;
      clearTimeout(textTimer);
      textTimer = setTimeout(() => showText(text), kTextSettleMs);
    }
  }

  // --- Keys and waits --------------------------------------------------------

  function resume(entry, value) {
    if (pending !== entry) {
      return;
    }
    pending = null;
    clearTimeout(entry.timer);
    entry.wakeUp(value);
  }

  // A deadline of the program's clock (performance.now()), or none: until
  // a key comes.
  function startWait(deadline, wakeUp) {
    const entry = { wakeUp, forKeys: deadline < 0, timer: null };
    pending = entry;
    if (entry.forKeys) {
      if (keys.length > 0) {
        entry.timer = setTimeout(() => resume(entry), 0);
      }
    } else {
      entry.timer = setTimeout(() => resume(entry), Math.max(0, deadline - performance.now()));
    }
  }

  function takeKey() {
    return keys.length > 0 ? keys.shift() : -1;
  }

  function hand(key) {
    keys.push(key);
    if (pending && pending.forKeys) {
      resume(pending);
    }
  }

  // The key as the backend takes it, or null for one the browser keeps.
  function keyOf(event) {
    const functionKey = kNamedKeys.indexOf(event.key);
    if (functionKey >= 0 && !event.altKey) {
      const offset = event.ctrlKey ? kCtrlFunction : event.shiftKey ? kShiftFunction : 0;
      return kNamedKeyBase + offset + functionKey;
    }
    if (event.ctrlKey || event.metaKey || event.altKey) {
      // Ctrl with a letter is its control code (Ctrl+Q, 17, ends a game);
      // Ctrl+C stays the browser's copy.
      if (event.ctrlKey && !event.altKey && !event.metaKey && /^[a-z]$/i.test(event.key)
          && event.key.toLowerCase() !== 'c') {
        return event.key.toUpperCase().charCodeAt(0) - 64;
      }
      if (!event.getModifierState || !event.getModifierState('AltGraph')) {
        return null;
      }
    }
    if (event.key in kMoves) {
      return kNamedKeyBase + kMoves[event.key];
    }
    switch (event.key) {
      case 'Enter': return kNamedKeyBase + kEnter;
      case 'Backspace': return kNamedKeyBase + kBackspace;
      case 'Escape': return 27;
      case 'Tab': return event.shiftKey ? kNamedKeyBase + kShiftTab : 9;
      default: break;
    }
    const characters = [...event.key];
    return characters.length === 1 ? characters[0].codePointAt(0) : null;
  }

  document.addEventListener('keydown', (event) => {
    unlockAudio();
    if (!state.running || event.isComposing) {
      return;
    }
    const key = keyOf(event);
    if (key === null) {
      return;
    }
    event.preventDefault();
    hand(key);
  });

  // The keys under the screen, for a touch screen: pressed as they are
  // touched, without taking the focus from the text field.
  keysBar.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button || !state.running) {
      return;
    }
    event.preventDefault();
    unlockAudio();
    hand(button.dataset.named !== undefined ? kNamedKeyBase + Number(button.dataset.named) : Number(button.dataset.key));
  });
  // A click without a pointer (a keyboard on a touch screen, a screen
  // reader) presses it too.
  keysBar.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button && event.detail === 0 && state.running) {
      hand(button.dataset.named !== undefined ? kNamedKeyBase + Number(button.dataset.named) : Number(button.dataset.key));
    }
  });

  // While the program reads a line of text on a screen without a keyboard,
  // a text field brings up the phone's own. What a keyboard's keydown did
  // not take (a phone's keyboard names no keys) arrives here as text.
  function touchLayout() {
    return window.matchMedia('(pointer: coarse), (max-width: 700px)').matches;
  }

  function takeText(taking) {
    state.takingText = taking;
    const shown = taking && touchLayout();
    if (typing.hidden === !shown) {
      return;
    }
    typing.hidden = !shown;
    if (shown) {
      typing.value = '';
      typing.focus({ preventScroll: true });
    } else if (document.activeElement === typing) {
      canvas.focus({ preventScroll: true });
    }
    fit();
  }

  typing.addEventListener('input', (event) => {
    if (event.isComposing || !state.running) {
      return;
    }
    for (const character of typing.value) {
      hand(character.codePointAt(0));
    }
    typing.value = '';
  });
  typing.addEventListener('compositionend', () => {
    for (const character of typing.value) {
      hand(character.codePointAt(0));
    }
    typing.value = '';
  });

  // --- Sound -----------------------------------------------------------------

  function unlockAudio() {
    if (!state.audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        return;
      }
      state.audio = new Context();
      gain = state.audio.createGain();
      gain.gain.value = kVolume;
      gain.connect(state.audio.destination);
    }
    if (state.audio.state === 'suspended') {
      state.audio.resume();
    }
  }

  // The tone starts at its point of the program's timeline, carried over to
  // the audio clock: the lengths are the program's, whenever the wasm ran.
  function tone(hz, at) {
    state.tones.push({ hz, at, wall: performance.now() });
    const audio = state.audio;
    if (!audio || audio.state !== 'running') {
      return;
    }
    let when = audioOffset === null ? -1 : audioOffset + at / 1000;
    if (when < audio.currentTime) {
      audioOffset = audio.currentTime + kAudioLead - at / 1000;
      when = audioOffset + at / 1000;
    }
    if (openTone) {
      openTone.oscillator.stop(when);
      openTone.log.stop = when;
      openTone = null;
    }
    if (hz > 0) {
      const oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      oscillator.connect(gain);
      oscillator.start(when);
      const log = { hz, start: when, stop: null };
      state.audioLog.push(log);
      openTone = { oscillator, log };
    }
  }

  function bell() {
    state.bells += 1;
    const audio = state.audio;
    if (!audio || audio.state !== 'running') {
      return;
    }
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = 800;
    oscillator.connect(gain);
    oscillator.start();
    oscillator.stop(audio.currentTime + 0.1);
  }

  // --- The menu --------------------------------------------------------------

  const kProgramNames = { 1: 'kvizomat', 2: 'setup', 3: 'otazky' };

  function showMenu(wakeUp) {
    choosing = wakeUp;
    menu.hidden = false;
    if (!state.timing.menu) {
      state.timing.menu = performance.now();
    }
    const first = menu.querySelector('button');
    if (first && !notice.hidden) {
      first.focus();
    }
    nextSetRequest();
  }

  function start(program) {
    if (!choosing) {
      return;
    }
    const wakeUp = choosing;
    choosing = null;
    menu.hidden = true;
    notice.hidden = true;
    keys.length = 0;
    state.running = kProgramNames[program];
    document.body.classList.add('running');
    fit();
    canvas.focus({ preventScroll: true });
    unlockAudio();
    setTimeout(() => wakeUp(program), 0);
  }

  menu.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-program]');
    if (state.lost) {
      return;
    }
    if (button) {
      start(Number(button.dataset.program));
    }
  });

  function showEnd(program, status, error) {
    if (state.lost) {
      return;
    }
    state.running = null;
    document.body.classList.remove('running');
    takeText(false);
    state.ended = { program, status, error };
    // The program's own line, in the page's language too, on a line of its
    // own under the notice: it starts with a path or the program's name.
    say(error ? `${texts.ended[program]}\n${error}` : texts.ended[program]);
    if (openTone) {
      openTone.oscillator.stop();
      openTone.log.stop = state.audio.currentTime;
      openTone = null;
    }
  }

  // --- The game folder ----------------------------------------------------------

  // The folder lives in IndexedDB (Emscripten's IDBFS), read in before the
  // program starts. Every fsync the programs' file layer makes writes it
  // back there and waits for it (Emscripten's fd_sync under Asyncify), so
  // a write is durable before the program goes on.
  const kFolder = '/kvizomat';
  // One tab at a time has the folder: two programs writing it from two
  // copies in memory would undo each other's writes.
  const kLockName = 'kvizomat-game-folder';

  function say(text, buttons = []) {
    noticeText.textContent = text;
    for (const old of notice.querySelectorAll('button')) {
      old.remove();
    }
    for (const { id, label, action } of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.id = id;
      button.textContent = label;
      button.addEventListener('click', action);
      notice.append(button);
    }
    notice.hidden = false;
  }

  function openFolder(done) {
    FS.mkdir(kFolder);
    FS.mount(IDBFS, {}, kFolder);
    FS.syncfs(true, (error) => {
      state.timing.read = performance.now();
      if (error) {
        say(texts.notRead(error));
        return;
      }
      done();
    });
  }

  // Another tab took the folder: this one stops for good, its program
  // never resumed, so that it cannot write over the other's files.
  function lose() {
    state.lost = true;
    state.running = null;
    menu.hidden = true;
    if (pending) {
      clearTimeout(pending.timer);
      pending = null;
    }
    choosing = null;
    say(texts.taken);
  }

  function holdFolder(options, onHeld) {
    navigator.locks.request(kLockName, options, () => {
      onHeld();
      // Held while the page lives, or until another tab takes it.
      return new Promise(() => {});
    }).catch((error) => {
      // A wait this page gave up itself (to take the lock over) is no loss.
      if (!options.signal || !options.signal.aborted) {
        lose();
      }
    });
  }

  // A page just reloaded still holds the lock for a moment: the new one
  // waits that long before it says that another tab has the game. It goes
  // on by itself if the other tab closes; or it takes the game over.
  const kLockPatienceMs = 1000;

  function claimFolder(done) {
    if (!navigator.locks) {
      done();
      return;
    }
    const waiting = new AbortController();
    let refused = false;
    const refuse = setTimeout(() => {
      refused = true;
      state.refused = true;
      say(texts.otherTab, [{
        id: 'take-over',
        label: texts.takeOver,
        action: () => {
          notice.hidden = true;
          state.refused = false;
          waiting.abort();
          holdFolder({ steal: true }, done);
        },
      }]);
    }, kLockPatienceMs);
    holdFolder({ signal: waiting.signal }, () => {
      clearTimeout(refuse);
      if (refused) {
        notice.hidden = true;
        state.refused = false;
      }
      done();
    });
  }

  // The lock is asked for and the folder's database opened at once, while
  // the WebAssembly compiles (the database is there once this script has
  // run); the folder is read into the file system once the program's
  // memory exists (preRun), and the program starts after that.
  const claimed = new Promise((resolve) => claimFolder(resolve)).then(() => {
    state.timing.claimed = performance.now();
  });
  Promise.resolve().then(() => IDBFS.getDB(kFolder, () => {
    state.timing.opened = performance.now();
  }));
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    state.timing.preRun = performance.now();
    // The programs' own lines (a file that cannot be read, ...) in the
    // page's language: their C library takes it from LANG, which would
    // otherwise follow the browser's first language even where the page
    // does not speak it.
    ENV.LANG = { sk: 'sk_SK.UTF-8', en: 'en_US.UTF-8' }[kLanguage];
    addRunDependency('kvizomat-folder');
    claimed.then(() => openFolder(() => {
      watchChanges();
      state.timing.folderRead = performance.now();
      removeRunDependency('kvizomat-folder');
    }));
  });

  // A file of the game folder, as its bytes.
  state.readFile = (name) => FS.readFile(`${kFolder}/${name}`);

  // Every change the programs make to the folder is in IndexedDB before
  // the program goes on: a screen handed over after a change is shown, and
  // a wait begun after it starts, only once the folder has been written
  // back. (The file layer's fsync writes it back too; an append, which the
  // Linux build leaves to the system's cache, would otherwise live only in
  // the tab's memory until then.)
  let folderChanged = false;
  let writingBack = null;

  function watchChanges() {
    for (const name of ['write', 'rename', 'unlink', 'truncate', 'ftruncate', 'mkdir', 'rmdir', 'symlink', 'chmod',
      'fchmod', 'utime']) {
      const original = FS[name];
      FS[name] = function changed(...args) {
        folderChanged = true;
        return original.apply(this, args);
      };
    }
  }

  function writeBack() {
    if (!writingBack) {
      if (!folderChanged) {
        return Promise.resolve();
      }
      folderChanged = false;
      writingBack = new Promise((resolve) => FS.syncfs(false, (error) => {
        if (error) {
          say(texts.notSaved(error));
        }
        resolve();
      })).then(() => {
        writingBack = null;
        return folderChanged ? writeBack() : undefined;
      });
    }
    return writingBack;
  }

  // Right away when nothing is to be written back, else once it is.
  function afterWriteBack(then) {
    if (folderChanged || writingBack) {
      writeBack().then(then);
    } else {
      then();
    }
  }

  function present(view, ...rest) {
    const copy = view.slice();
    afterWriteBack(() => show(copy, ...rest));
  }

  function wait(deadline, wakeUp) {
    afterWriteBack(() => startWait(deadline, wakeUp));
  }

  function choose(wakeUp) {
    afterWriteBack(() => showMenu(wakeUp));
  }

  function ended(...args) {
    afterWriteBack(() => showEnd(...args));
  }

  // --- The hall of fame --------------------------------------------------------

  // The winners of kvizomat.lhm: each name character is followed by its
  // filler, a record ends with "#".
  function winners() {
    let bytes;
    try {
      bytes = FS.readFile(`${kFolder}/kvizomat.lhm`);
    } catch (error) {
      return [];
    }
    const names = [];
    let name = '';
    for (let at = 0; at < bytes.length;) {
      if (bytes[at] === 0x23) {
        names.push(name);
        name = '';
        at += 1;
      } else {
        name += String.fromCodePoint(kvizomatCp852[bytes[at]]);
        at += 20;
      }
    }
    return names;
  }

  const hall = document.getElementById('hall');
  document.getElementById('hall-of-fame').addEventListener('click', () => {
    const list = document.getElementById('hall-list');
    list.replaceChildren(...winners().map((name) => {
      const item = document.createElement('li');
      item.textContent = name;
      return item;
    }));
    document.getElementById('hall-empty').hidden = list.children.length > 0;
    hall.showModal();
  });
  document.getElementById('hall-close').addEventListener('click', () => hall.close());

  // --- Files in and out -------------------------------------------------------

  // Question files of the DOS days: "otazky.l" (with diacritics) or
  // "otazky.b" (plain) and a number of two digits, whatever the case of the
  // name that DOS gave them.
  const kQuestionFileName = /^otazky\.[lb]\d\d$/i;
  const isSpreadsheet = (file) => /\.csv$/i.test(file.name);
  const filesDialog = document.getElementById('files-dialog');
  const filesList = document.getElementById('files-list');
  const uploadReport = document.getElementById('upload-report');

  function listFiles() {
    const names = FS.readdir(kFolder).filter((name) => FS.isFile(FS.stat(`${kFolder}/${name}`).mode)).sort();
    filesList.replaceChildren(...names.map((name) => {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.textContent = name;
      link.href = '#';
      link.download = name;
      link.addEventListener('click', () => {
        const blob = new Blob([FS.readFile(`${kFolder}/${name}`)], { type: 'application/octet-stream' });
        link.href = URL.createObjectURL(blob);
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      });
      item.append(link);
      return item;
    }));
  }

  function report(lines) {
    uploadReport.replaceChildren(...lines.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
  }

  // Each file whole or not at all, as the programs' file layer writes: a
  // scratch file renamed over the old one, then the folder written back to
  // IndexedDB before the upload is reported done.
  // A spreadsheet's CSV among them is a question set, imported as such.
  async function upload(all) {
    if (state.running || state.lost) {
      return;
    }
    const sheets = all.filter(isSpreadsheet);
    const files = all.filter((file) => !sheets.includes(file));
    if (sheets.length > 0) {
      importSets(sheets);
    }
    if (files.length === 0) {
      return;
    }
    const lines = [];
    for (const file of files) {
      if (!kQuestionFileName.test(file.name)) {
        lines.push(texts.notQuestions(file.name));
        continue;
      }
      const name = file.name.toLowerCase();
      const bytes = new Uint8Array(await file.arrayBuffer());
      const scratch = `${kFolder}/.${name}.nahravanie`;
      FS.writeFile(scratch, bytes);
      FS.rename(scratch, `${kFolder}/${name}`);
      lines.push(texts.uploaded(name, bytes.length));
    }
    await new Promise((resolve) => FS.syncfs(false, (error) => {
      if (error) {
        lines.push(texts.notSaved(error));
      }
      resolve();
    }));
    report(lines);
    listFiles();
    state.uploads += 1;
  }

  document.getElementById('files').addEventListener('click', () => {
    report([]);
    listFiles();
    filesDialog.showModal();
  });
  document.getElementById('files-close').addEventListener('click', () => filesDialog.close());
  document.getElementById('upload').addEventListener('change', (event) => {
    upload([...event.target.files]);
    event.target.value = '';
  });
  // A dialog takes the files dropped on it, marked while they hover over
  // it; the page's own drop (below) is for the menu only.
  function takeDrops(dialog, take) {
    dialog.addEventListener('dragover', (event) => {
      event.preventDefault();
      dialog.classList.add('dropping');
    });
    dialog.addEventListener('dragleave', () => dialog.classList.remove('dropping'));
    dialog.addEventListener('drop', (event) => {
      event.preventDefault();
      event.stopPropagation();
      dialog.classList.remove('dropping');
      take([...event.dataTransfer.files]);
    });
  }
  takeDrops(filesDialog, upload);
  // Dropped on the page at the menu: the same as dropped in the dialog.
  document.addEventListener('dragover', (event) => event.preventDefault());
  // A spreadsheet's CSV goes to the question sets.
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const dropped = [...event.dataTransfer.files];
    if (state.running || filesDialog.open || setsDialog.open || dropped.length === 0) {
      return;
    }
    if (!dropped.every(isSpreadsheet)) {
      listFiles();
      filesDialog.showModal();
    }
    upload(dropped);
  });

  // --- Question sets ------------------------------------------------------------

  // kvizomat-sady's commands run in the program, between two programs, one
  // at a time: a request waits until the program is back at the menu.
  const kQuestionSetsProgram = 4;
  const kSetsFolder = '/kvizomat-sets';
  const kUploadFolder = `${kSetsFolder}/upload`;
  const kExportFolder = `${kSetsFolder}/export`;
  const setRequests = [];
  let setRequest = null;
  let shippedSets = null;
  const setsDialog = document.getElementById('sets-dialog');
  const setsReport = document.getElementById('sets-report');
  const setsList = document.getElementById('sets-list');
  const exportList = document.getElementById('sets-export-list');
  state.setReports = 0; // reports of the question sets shown

  function nextSetRequest() {
    if (!choosing || setRequest || setRequests.length === 0 || state.lost) {
      return;
    }
    setRequest = setRequests.shift();
    const wakeUp = choosing;
    choosing = null;
    setTimeout(() => wakeUp(kQuestionSetsProgram), 0);
  }

  // The command's arguments, as typed after kvizomat-sady; what it said
  // on standard output and standard error, line by line.
  function sady(...words) {
    const encoder = new TextEncoder();
    const bytes = Uint8Array.from(words.flatMap((word) => [...encoder.encode(word), 0]));
    return new Promise((resolve) => {
      setRequests.push({ bytes, resolve });
      nextSetRequest();
    });
  }

  function setsRequest() {
    return setRequest.bytes;
  }

  // Answered once what the command wrote is in IndexedDB.
  function setsDone(status, out, err) {
    const request = setRequest;
    const decoder = new TextDecoder();
    const lines = (bytes) => decoder.decode(bytes).split('\n').filter((line) => line !== '');
    afterWriteBack(() => {
      setRequest = null;
      request.resolve({ status, out: lines(out), err: lines(err) });
    });
  }

  function showSetsReport(lines) {
    setsReport.replaceChildren(...lines.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
    state.setReports += 1;
  }

  function download(bytes, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv' }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // Every question file of the folder, as kvizomat-sady export writes it.
  function listExports() {
    const names = FS.readdir(kFolder).filter((name) => /^otazky\.l\d\d$/.test(name)).sort();
    if (names.length === 0) {
      const item = document.createElement('li');
      item.textContent = texts.noQuestionFiles;
      exportList.replaceChildren(item);
      return;
    }
    exportList.replaceChildren(...names.map((name) => {
      const number = name.slice(-2);
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.number = number;
      button.textContent = texts.exportAs(name);
      button.addEventListener('click', async () => {
        const target = `${kExportFolder}/${number}.csv`;
        FS.mkdirTree(kExportFolder);
        const said = await sady('export', number, target);
        // Records it passes over are named, and the rest is written.
        if (FS.analyzePath(target).exists) {
          download(FS.readFile(target), `otazky-${number}.csv`);
          FS.unlink(target);
        }
        showSetsReport([...said.out, ...said.err]);
      });
      item.append(button);
      return item;
    }));
  }

  async function listShippedSets() {
    if (!shippedSets) {
      const said = await sady('sets');
      if (said.status !== 0) {
        showSetsReport(said.err);
        return;
      }
      // The index the build of the sets leaves (shipped_sets.h): number,
      // name, questions, title and theme.
      const index = new TextDecoder().decode(FS.readFile(`${kSetsFolder}/built/index.tsv`));
      shippedSets = index.split('\n').filter((line) => line !== '' && !line.startsWith('#'))
        .map((line) => line.split('\t'));
    }
    setsList.replaceChildren(...shippedSets.map(([, name, questions, title, theme]) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.set = name;
      button.textContent = `${texts.addSet}: ${title}`;
      button.addEventListener('click', async () => {
        const said = await sady('add', name);
        showSetsReport([...said.out, ...said.err]);
        listExports();
      });
      item.append(button, ` ${theme} (${texts.setQuestions(Number(questions))})`);
      return item;
    }));
  }

  function openSets() {
    if (!setsDialog.open) {
      setsReport.replaceChildren();
      listExports();
      setsDialog.showModal();
    }
    listShippedSets();
  }

  // Each CSV as kvizomat-sady import takes it, into the next free number;
  // its name in the lines is the file's own, not the page's scratch place.
  async function importSets(files) {
    if (state.running || state.lost) {
      return;
    }
    openSets();
    const lines = [];
    for (const file of files) {
      const name = file.name.replace(/[/\0]/g, '_').replace(/^\.{0,2}$/, 'sada.csv');
      const scratch = `${kUploadFolder}/${name}`;
      FS.mkdirTree(kUploadFolder);
      FS.writeFile(scratch, new Uint8Array(await file.arrayBuffer()));
      const said = await sady('import', scratch);
      FS.unlink(scratch);
      lines.push(...[...said.out, ...said.err].map((line) => (line.startsWith(`${kUploadFolder}/`)
        ? line.slice(kUploadFolder.length + 1) : line)));
    }
    showSetsReport(lines);
    listExports();
  }

  document.getElementById('question-sets').addEventListener('click', () => {
    if (!state.running && !state.lost) {
      openSets();
    }
  });
  document.getElementById('sets-close').addEventListener('click', () => setsDialog.close());
  // From the menu a spreadsheet's CSV is two taps away: this button, then
  // the file.
  const csvUpload = document.getElementById('csv-upload');
  document.getElementById('csv-pick').addEventListener('click', () => csvUpload.click());
  for (const input of [csvUpload, document.getElementById('csv-import')]) {
    input.addEventListener('change', (event) => {
      importSets([...event.target.files]);
      event.target.value = '';
    });
  }
  takeDrops(setsDialog, importSets);

  // --- Installed and offline, when hosted ---------------------------------------

  // Served over HTTP(S), the page's folder holds a manifest and a service
  // worker (offline/): the page can be installed and plays offline after
  // the first visit. Opened from disk, there is nothing to ask for.
  if (/^https?:$/.test(location.protocol) && 'serviceWorker' in navigator) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = kLanguage === 'en' ? 'manifest.en.webmanifest' : 'manifest.webmanifest';
    document.head.append(manifest);
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }

  window.addEventListener('resize', fit);
  fit();
  requestAnimationFrame(frame);

  return { present, takeKey, wait, tone, bell, takeText, choose, ended, setsRequest, setsDone };
})();
