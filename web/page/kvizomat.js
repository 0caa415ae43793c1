// SPDX-License-Identifier: MIT
// The page: one game per WebSocket, drawn by xterm.js at exactly 80×25 in
// the PC colours, its tones played with Web Audio from the announcements
// the game writes to the terminal.
'use strict';

(async () => {
  // The first game's connection opens before xterm.js has arrived, so that
  // the game starts while the page is still loading; what it says meanwhile
  // is kept for the terminal (see start).
  let early = (() => {
    const connection = new WebSocket(playUrl('kvizomat'), 'kvizomat');
    connection.binaryType = 'arraybuffer';
    const events = [];
    const keep = (event) => events.push(event);
    connection.addEventListener('message', keep);
    connection.addEventListener('close', keep);
    return {
      connection,
      take() {
        connection.removeEventListener('message', keep);
        connection.removeEventListener('close', keep);
        return events;
      },
    };
  })();

  // The programs this server offers (at a game's end), asked for beside the
  // game rather than before it.
  const programsKnown = fetch('programs.json')
    .then((response) => response.json())
    .then((list) => list.programs, () => ['kvizomat']);

  // xterm.js as the module the page preloads, by the address the server
  // versioned in the page, so the preloaded copy is the one imported.
  const { Terminal } = await import(document.querySelector('link[rel="modulepreload"]').href);

  // ANSI colour number -> the PC colour the terminal backend maps to it
  // (PC 1 blue is ANSI 4, PC 6 brown is ANSI 3, and so on).
  const kPalette = {
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };
  const kToneCode = 7717;
  // How far ahead of the audio clock a stretch of sound starts after a
  // pause, so that the ones that follow it join without a gap.
  const kAudioLead = 0.03;
  const kVolume = 0.06;
  const kFontSize = 24;
  // The page's heartbeat: a ping this often, "stalled" when no answer has
  // come for kStalledMs, and the connection given up after kGiveUpMs (the
  // server frees a silent page's game within half a minute too).
  const kPingMs = 5000;
  const kStalledMs = 12000;
  const kGiveUpMs = 30000;

  // The page's own texts (the game's screen is the game's) in the browser's
  // language: Slovak, or English where the browser asks for English before
  // Slovak; Slovak for any other language.
  const kTexts = {
    sk: {
      screen: 'Obrazovka hry',
      keys: 'Klávesy hry',
      lifelines: 'Žolíky',
      up: 'Hore',
      down: 'Dole',
      phoneKeyboard: 'Klávesnica telefónu',
      type: 'Písať',
      walkAwayTitle: 'Ctrl+Q: odísť s tým, čo už máš',
      walkAway: 'Končím (Ctrl+Q)',
      stalled: 'Spojenie so serverom viazne, čakám na odpoveď…',
      firstKey: 'Napíš svoje meno a stlač Enter.',
      hint: 'Zvuk sa zapne prvým stlačením klávesu alebo kliknutím.',
      licenses: 'Licencie',
      keyboard: 'Klávesnica hry Kvizomat',
      kvizomat: 'Nová hra',
      setup: 'Nastavenia (setup)',
      otazky: 'Otázky (otazky)',
      lost: 'Spojenie so serverom sa prerušilo.',
      ended: { kvizomat: 'Hra sa skončila.', setup: 'Nastavenia sa skončili.', otazky: 'Editor otázok sa skončil.' },
      notStarted: { kvizomat: 'Hru sa nepodarilo spustiť.', setup: 'Nastavenia sa nepodarilo spustiť.',
        otazky: 'Editor otázok sa nepodarilo spustiť.' },
      stopped: { kvizomat: 'Hra sa zastavila.', setup: 'Nastavenia sa zastavili.', otazky: 'Editor otázok sa zastavil.' },
      faults: {
        folder: 'Priečinok hry na serveri sa nedá použiť.',
        'folder-not-writable': 'Do priečinka hry na serveri sa nedá zapisovať.',
        'settings-missing': 'V priečinku hry chýbajú nastavenia (kvizomat.cfg).',
        'settings-unusable': 'Nastavenia hry (kvizomat.cfg) sa nedajú prečítať.',
        'hall-of-fame-missing': 'V priečinku hry chýba sieň slávy (kvizomat.lhm).',
        'hall-of-fame-unusable': 'Do siene slávy (kvizomat.lhm) sa nedá zapisovať.',
      },
      fileFault: (error) => (error === 2 ? 'Jeden zo súborov hry na serveri chýba (chyba 2).'
        : `Jeden zo súborov hry na serveri sa nedal použiť (chyba ${error}).`),
      openSettings: (button) => `Otvor nastavenia tlačidlom „${button}“ a zvoľ „Reset do normalu“.`,
      askOwner: 'Povedz to tomu, kto spravuje tento server.',
      full: (games) => `Server je plný: naraz tu ${games === 1 ? 'môže bežať iba 1 hra'
        : games <= 4 ? `môžu bežať najviac ${games} hry` : `môže bežať najviac ${games} hier`}. `
        + 'Skús to o chvíľu znova.',
    },
    en: {
      screen: 'The game\'s screen',
      keys: 'The game\'s keys',
      lifelines: 'Lifelines',
      up: 'Up',
      down: 'Down',
      phoneKeyboard: 'The phone\'s keyboard',
      type: 'Type',
      walkAwayTitle: 'Ctrl+Q: walk away with what you have won',
      walkAway: 'I quit (Ctrl+Q)',
      stalled: 'The connection to the server is stalling; waiting for an answer…',
      firstKey: 'Type your name and press Enter.',
      hint: 'The sound comes on with the first key you press or click.',
      licenses: 'Licences',
      keyboard: 'Keyboard of the Kvizomat game',
      kvizomat: 'New game',
      setup: 'Settings (setup)',
      otazky: 'Questions (otazky)',
      lost: 'The connection to the server was lost.',
      ended: { kvizomat: 'The game has ended.', setup: 'The settings program has ended.',
        otazky: 'The question editor has ended.' },
      notStarted: { kvizomat: 'The game could not be started.', setup: 'The settings program could not be started.',
        otazky: 'The question editor could not be started.' },
      stopped: { kvizomat: 'The game has stopped.', setup: 'The settings program has stopped.',
        otazky: 'The question editor has stopped.' },
      faults: {
        folder: 'The server\'s game folder cannot be used.',
        'folder-not-writable': 'The server\'s game folder cannot be written to.',
        'settings-missing': 'The game folder has no settings (kvizomat.cfg).',
        'settings-unusable': 'The game\'s settings (kvizomat.cfg) cannot be read.',
        'hall-of-fame-missing': 'The game folder has no hall of fame (kvizomat.lhm).',
        'hall-of-fame-unusable': 'The hall of fame (kvizomat.lhm) cannot be written to.',
      },
      fileFault: (error) => (error === 2 ? 'One of the game\'s files is missing on the server (error 2).'
        : `One of the game's files on the server could not be used (error ${error}).`),
      openSettings: (button) => `Open the settings with the "${button}" button and choose "Reset do normalu".`,
      askOwner: 'Tell whoever runs this server.',
      full: (games) => `The server is full: it runs at most ${games} ${games === 1 ? 'game' : 'games'} at a time. `
        + 'Try again in a moment.',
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

  const kvizomat = {
    language: kLanguage,
    texts: kTexts,
    languageOf,
    tones: [],          // every stretch announced, runs laid out: {hz, ms, at}
    cuts: [],           // every cut of a run received: {ms, at, audioTime}
    played: [],         // every tone scheduled on the audio clock: {hz, start, stop} in seconds
    programs: ['kvizomat'],
    ended: null,        // the last game's end: {status} or {refused: the server's reason}
    term: null,
    audio: null,
  };
  window.kvizomat = kvizomat;

  const screenElement = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeButtons = document.getElementById('notice-buttons');
  const connectionStatus = document.getElementById('connection');
  let socket = null;
  let heartbeat = null;
  let audioCursor = 0;
  let openTone = null;
  let lastRun = null;
  let gain = null;

  const term = new Terminal({
    cols: 80,
    rows: 25,
    fontFamily: '"Kvizomat Mono", monospace',
    fontSize: kFontSize,
    lineHeight: 1,
    scrollback: 0,
    cursorBlink: true,
    cursorStyle: 'underline',
    drawBoldTextInBrightColors: false,
    minimumContrastRatio: 1,
    theme: Object.assign({ background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa' }, kPalette),
  });
  kvizomat.term = term;

  // --- Sound ---------------------------------------------------------------

  function unlockAudio() {
    if (!kvizomat.audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        return;
      }
      kvizomat.audio = new Context();
      gain = kvizomat.audio.createGain();
      gain.gain.value = kVolume;
      gain.connect(kvizomat.audio.destination);
    }
    if (kvizomat.audio.state === 'suspended') {
      kvizomat.audio.resume();
    }
  }

  // Each stretch starts where the previous one ends, so the game's lengths
  // are kept exactly whatever the network does to the messages' arrival. A
  // run is scheduled whole on the audio clock as it arrives; its
  // oscillators are kept until the next run, for a cut to stop them.
  function play(stretches) {
    const audio = kvizomat.audio;
    if (!audio || audio.state !== 'running') {
      return;
    }
    const start = Math.max(audioCursor, audio.currentTime + kAudioLead);
    if (openTone) {
      openTone.sound.stop = start;
      openTone.oscillator.stop(start);
      openTone = null;
    }
    lastRun = { start, sounds: [] };
    let at = start;
    for (const { hz, ms } of stretches) {
      if (hz > 0) {
        const oscillator = audio.createOscillator();
        oscillator.type = 'square';
        oscillator.frequency.value = hz;
        oscillator.connect(gain);
        oscillator.start(at);
        const sound = { hz, start: at, stop: null };
        if (ms > 0) {
          sound.stop = at + ms / 1000;
          oscillator.stop(sound.stop);
        } else {
          openTone = { oscillator, sound };
        }
        kvizomat.played.push(sound);
        lastRun.sounds.push({ oscillator, sound });
      }
      at += ms / 1000;
    }
    audioCursor = at;
  }

  // The run sent last stops that far from its start: what it still had to
  // play is dropped, and what follows starts from there.
  function cut(ms) {
    const audio = kvizomat.audio;
    if (!audio || !lastRun) {
      return;
    }
    const end = Math.max(lastRun.start + ms / 1000, audio.currentTime);
    for (const { oscillator, sound } of lastRun.sounds) {
      if (sound.stop === null || sound.stop > end) {
        // One that has not begun by then never sounds.
        sound.stop = Math.max(end, sound.start);
        oscillator.stop(sound.stop);
      }
    }
    if (openTone && lastRun.sounds.some(({ sound }) => sound === openTone.sound)) {
      openTone = null;
    }
    audioCursor = Math.min(audioCursor, end);
  }

  // The connection is lost, the game's sound with it: what is scheduled
  // stops now.
  function hush() {
    cut(0);
  }

  // The message's fields: "hz;ms" one stretch (0 ms: until the next
  // message), "hz;ms;hz;ms…" a run of them back to back, "*n;…" the run n
  // times over, "-;ms" the cut of the run sent last.
  function announcement(data) {
    const fields = data.split(';');
    const numbers = (list) => list.map((field) => (/^[0-9]+$/.test(field) ? Number(field) : NaN));
    if (fields[0] === '-') {
      const [ms] = numbers(fields.slice(1));
      return fields.length === 2 && Number.isFinite(ms) ? { cut: ms } : null;
    }
    let times = 1;
    if (fields[0].startsWith('*')) {
      [times] = numbers([fields[0].slice(1)]);
      fields.shift();
    }
    const values = numbers(fields);
    if (!Number.isFinite(times) || times < 1 || values.length < 2 || values.length % 2 !== 0 ||
      values.some((value) => !Number.isFinite(value))) {
      return null;
    }
    const once = [];
    for (let at = 0; at < values.length; at += 2) {
      once.push({ hz: values[at], ms: values[at + 1] });
    }
    // Only a lone stretch may be open-ended.
    if ((once.length > 1 || times > 1) && once.some(({ ms }) => ms === 0)) {
      return null;
    }
    const stretches = [];
    for (let time = 0; time < times; ++time) {
      stretches.push(...once);
    }
    return { stretches };
  }

  term.parser.registerOscHandler(kToneCode, (data) => {
    const message = announcement(data);
    if (!message) {
      return true;
    }
    const at = performance.now();
    if (message.cut !== undefined) {
      kvizomat.cuts.push({ ms: message.cut, at, audioTime: kvizomat.audio ? kvizomat.audio.currentTime : null });
      cut(message.cut);
      return true;
    }
    for (const { hz, ms } of message.stretches) {
      kvizomat.tones.push({ hz, ms, at });
    }
    play(message.stretches);
    return true;
  });

  // --- Blink ---------------------------------------------------------------

  // xterm.js keeps the blink attribute in its buffer but draws it steady:
  // the spans of blinking cells get a class that blinks them.
  function markBlinking(first, last) {
    const rows = term.element && term.element.querySelector('.xterm-rows');
    if (!rows) {
      return;
    }
    const buffer = term.buffer.active;
    let cell;
    for (let y = first; y <= last; ++y) {
      const line = buffer.getLine(buffer.viewportY + y);
      const row = rows.children[y];
      if (!line || !row) {
        continue;
      }
      let x = 0;
      for (const node of row.childNodes) {
        const width = node.textContent.length;
        if (node.nodeType === Node.ELEMENT_NODE) {
          cell = line.getCell(x, cell);
          node.classList.toggle('kvizomat-blink', Boolean(cell && cell.isBlink()));
        }
        x += width;
      }
    }
  }

  // --- The 40-column mode ------------------------------------------------------

  // The game tells the page when its screen switches between 80 and 40
  // columns. A 40-column cell still comes as two terminal columns, its
  // character and a blank; drawn as the PC draws it, each row keeps the
  // characters alone, in half the row's width, stretched twice as wide:
  // the glyphs of the page's own font, each span's colours, blink and
  // cursor as xterm.js drew them.
  const kModeCode = 7718;
  kvizomat.columns = 80;
  function setColumns(columns) {
    if (columns === kvizomat.columns) {
      return;
    }
    kvizomat.columns = columns;
    screenElement.classList.toggle('kvizomat-wide', columns === 40);
    // Every row drawn anew in the other mode, whether it changes or not.
    term.refresh(0, term.rows - 1);
  }
  term.parser.registerOscHandler(kModeCode, (data) => {
    if (data === '40' || data === '80') {
      setColumns(Number(data));
    }
    return true;
  });

  // The characters of a row's even columns, the cells of the 40-column
  // mode; each span keeps its own.
  function widenRows(first, last) {
    const rows = term.element && term.element.querySelector('.xterm-rows');
    if (!rows) {
      return;
    }
    for (let y = first; y <= last; ++y) {
      const row = rows.children[y];
      if (!row) {
        continue;
      }
      let x = 0;
      for (const node of row.childNodes) {
        const text = node.textContent;
        let kept = '';
        for (let at = x % 2; at < text.length; at += 2) {
          kept += text[at];
        }
        x += text.length;
        node.textContent = kept;
      }
    }
  }

  term.onRender(({ start, end }) => {
    markBlinking(start, end);
    if (kvizomat.columns === 40) {
      widenRows(start, end);
    }
  });

  // The PC's blink: on and off in equal halves of kBlinkMs, on the clock, so
  // that a redraw never restarts it.
  const kBlinkMs = 530;
  function blinkTick() {
    const now = performance.now();
    screenElement.classList.toggle('kvizomat-blink-off', Math.floor(now / (kBlinkMs / 2)) % 2 === 1);
    setTimeout(blinkTick, kBlinkMs / 2 - (now % (kBlinkMs / 2)));
  }
  blinkTick();

  // --- Screen reader --------------------------------------------------------

  // The screen as text, without its frames, for a live region: the
  // question, the options, the level and sum, the notices.
  const screenText = document.getElementById('screen-text');
  let readerUpdate = null;
  // A row's text; in the 40-column mode without the blank that follows
  // each cell.
  function cellsOf(line) {
    const text = line.translateToString(kvizomat.columns !== 40);
    return kvizomat.columns === 40 ? text.replace(/(.)./gs, '$1').trimEnd() : text;
  }
  function screenAsText() {
    const buffer = term.buffer.active;
    const rows = [];
    for (let y = 0; y < term.rows; ++y) {
      const line = buffer.getLine(buffer.viewportY + y);
      const text = line ? cellsOf(line).replace(/[\u2500-\u259f]/g, ' ').replace(/ {2,}/g, '  ').trim() : '';
      if (text) {
        rows.push(text);
      }
    }
    return rows.join('\n');
  }
  term.onRender(() => {
    clearTimeout(readerUpdate);
    // Read once the screen has settled, not at every character of a slide-in.
    readerUpdate = setTimeout(() => {
      const text = screenAsText();
      if (screenText.textContent !== text) {
        screenText.textContent = text;
      }
    }, 300);
  });

  // --- Keys ----------------------------------------------------------------

  // Keys the browser would take for itself stay with the game while the
  // screen has focus; xterm.js turns them into what a terminal sends.
  function keptForTheGame(event) {
    if (/^F([1-9]|1[0-2])$/.test(event.key)) {
      return true;
    }
    if (event.ctrlKey && !event.altKey && /^[a-z]$/i.test(event.key)) {
      return true;
    }
    return ['Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Tab', 'Backspace', 'Enter'].includes(event.key);
  }

  const firstKey = document.getElementById('first-key');
  function keyPressed() {
    unlockAudio();
    firstKey.hidden = true;
  }

  term.attachCustomKeyEventHandler((event) => {
    if (event.type === 'keydown') {
      keyPressed();
      if (keptForTheGame(event)) {
        event.preventDefault();
      }
    }
    return true;
  });
  document.addEventListener('click', unlockAudio);

  const encoder = new TextEncoder();
  function send(text) {
    if (socket && socket.readyState === WebSocket.OPEN) {
      socket.send(encoder.encode(text));
    }
  }
  term.onData(send);
  term.onBinary((data) => {
    if (socket && socket.readyState === WebSocket.OPEN) {
      socket.send(Uint8Array.from(data, (c) => c.charCodeAt(0)));
    }
  });

  const walkAway = document.getElementById('walk-away');
  walkAway.addEventListener('click', () => {
    keyPressed();
    send('\x11');
    term.focus();
  });

  // A click or tap anywhere but on a control gives the keys back to the game.
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('button, a, #notice')) {
      event.preventDefault();
      term.focus();
    }
  });

  // The keys a phone lacks, as a terminal sends them; the cursor keys in
  // the form the game asked the terminal for.
  const kKeyBytes = { Enter: '\r', Esc: '\x1b', F1: '\x1bOP' };
  for (const button of document.querySelectorAll('#keys button')) {
    // The screen keeps the focus, so that a tap does not bring up the
    // phone's keyboard, except on "Písať", which is for that.
    button.addEventListener('pointerdown', (event) => {
      if (button.dataset.key !== 'Type') {
        event.preventDefault();
      }
    });
    button.addEventListener('click', () => {
      const key = button.dataset.key;
      keyPressed();
      if (key === 'Type') {
        term.focus();
        return;
      }
      const cursor = term.modes.applicationCursorKeysMode ? '\x1bO' : '\x1b[';
      send(key === 'Up' ? `${cursor}A` : key === 'Down' ? `${cursor}B` : kKeyBytes[key] || key);
    });
  }

  // --- Games ---------------------------------------------------------------

  // The page's texts in its language, over the Slovak ones of index.html.
  function showTexts() {
    document.documentElement.lang = kLanguage;
    const set = (selector, property, text) => {
      const element = document.querySelector(selector);
      if (element && property === 'ariaLabel') {
        element.setAttribute('aria-label', text);
      } else if (element) {
        element[property] = text;
      }
    };
    set('#screen-text', 'ariaLabel', texts.screen);
    set('#keys', 'ariaLabel', texts.keys);
    set('#keys [data-key="F1"]', 'title', texts.lifelines);
    set('#keys [data-key="Up"]', 'ariaLabel', texts.up);
    set('#keys [data-key="Down"]', 'ariaLabel', texts.down);
    set('#keys [data-key="Type"]', 'title', texts.phoneKeyboard);
    set('#keys [data-key="Type"]', 'textContent', texts.type);
    set('#walk-away', 'title', texts.walkAwayTitle);
    set('#walk-away', 'textContent', texts.walkAway);
    set('#connection', 'textContent', texts.stalled);
    set('#first-key', 'textContent', texts.firstKey);
    set('#hint', 'textContent', texts.hint);
    set('#licenses', 'textContent', texts.licenses);
    set('#new-game', 'textContent', texts.kvizomat);
  }
  showTexts();

  // What the page says when the server refused a program, and when a
  // program ended: which one, in the page's language. A program that could
  // not start or stopped on a file gets what is wrong and who can mend it:
  // the player, with the settings program where this server offers it and
  // it writes what is missing, or else whoever runs the server; never the
  // fix typed at the server that the command's own line gives.
  function faultText(heads, end, program, language) {
    const words = kTexts[language];
    const head = heads[program] || heads.kvizomat;
    const what = words.faults[end.fault] || words.fileFault(end.error === undefined ? end.status : end.error);
    const fix = end.fault === 'settings-missing' && program !== 'setup' && kvizomat.programs.includes('setup')
      ? words.openSettings(words.setup) : words.askOwner;
    return `${head} ${what} ${fix}`;
  }
  // An end by an error number, as the programs end on a file: not a
  // planned end (0), a missing terminal (1), an internal fault (70), a
  // failed start (126, 127) or a signal (128 and above).
  const fileFault = (status) => status >= 2 && status < 126 && status !== 70;
  function refusalText(refused, program, language = kLanguage) {
    const words = kTexts[language];
    if (refused.reason === 'full') {
      return words.full(refused.games);
    }
    if (refused.reason === 'folder') {
      return faultText(words.notStarted, refused, program, language);
    }
    return words.notStarted[program] || words.notStarted.kvizomat;
  }
  function endText(program, language = kLanguage, end = { status: 0 }) {
    const words = kTexts[language];
    if (fileFault(end.status)) {
      return faultText(words.stopped, end, program, language);
    }
    return words.ended[program] || words.ended.kvizomat;
  }
  kvizomat.refusalText = refusalText;
  kvizomat.endText = endText;

  // The notice offers the programs of this server, so it waits for their
  // list, unless a program has started again meanwhile. A text that names
  // one of them is a function, worded once the list is known.
  function showNotice(text) {
    programsKnown.then((programs) => {
      kvizomat.programs = programs;
      if (!socket) {
        showNoticeNow(typeof text === 'function' ? text() : text);
      }
    });
  }

  function showNoticeNow(text) {
    walkAway.disabled = true;
    noticeText.textContent = text;
    screenText.textContent = text;
    noticeButtons.replaceChildren();
    for (const program of kvizomat.programs) {
      const button = document.createElement('button');
      button.type = 'button';
      button.id = program === 'kvizomat' ? 'new-game' : `start-${program}`;
      button.textContent = texts[program] || program;
      button.addEventListener('click', () => start(program));
      noticeButtons.append(button);
    }
    notice.hidden = false;
    const first = noticeButtons.querySelector('button');
    if (first) {
      first.focus();
    }
  }

  function stopHeartbeat() {
    clearInterval(heartbeat);
    heartbeat = null;
    connectionStatus.hidden = true;
  }

  function lost() {
    socket = null;
    stopHeartbeat();
    hush();
    kvizomat.ended = { lost: true };
    showNotice(texts.lost);
  }

  // A network that vanishes sends no close: only the missing answers tell.
  function startHeartbeat(connection) {
    let answered = Date.now();
    connection.addEventListener('message', (event) => {
      if (typeof event.data === 'string' && JSON.parse(event.data).type === 'pong') {
        answered = Date.now();
        connectionStatus.hidden = true;
      }
    });
    heartbeat = setInterval(() => {
      if (socket !== connection) {
        return;
      }
      const silent = Date.now() - answered;
      if (silent >= kGiveUpMs) {
        connection.close();
        lost();
        return;
      }
      connectionStatus.hidden = silent < kStalledMs;
      if (connection.readyState === WebSocket.OPEN) {
        connection.send('ping');
      }
    }, kPingMs);
  }

  // Relative to the page, so that it plays under any path a proxy gives it.
  function playUrl(program) {
    const url = new URL(`play/${program}`, location.href);
    url.protocol = location.protocol === 'https:' ? 'wss:' : 'ws:';
    url.hash = '';
    url.search = '';
    return url.href;
  }

  function start(program) {
    notice.hidden = true;
    kvizomat.ended = null;
    term.reset();
    setColumns(80);
    stopHeartbeat();
    // Ctrl+Q walks away in the game only; setup and the editor ignore it.
    walkAway.disabled = program !== 'kvizomat';
    let connection;
    let said = [];
    if (early && program === 'kvizomat') {
      ({ connection } = early);
      said = early.take();
    } else {
      connection = new WebSocket(playUrl(program), 'kvizomat');
      connection.binaryType = 'arraybuffer';
    }
    early = null;
    socket = connection;
    startHeartbeat(connection);
    connection.addEventListener('message', (event) => {
      if (typeof event.data !== 'string') {
        term.write(new Uint8Array(event.data));
        return;
      }
      const message = JSON.parse(event.data);
      if (message.type === 'ended') {
        kvizomat.ended = { status: message.status };
        if (message.fault) {
          kvizomat.ended.fault = message.fault;
          kvizomat.ended.error = message.error;
        }
      } else if (message.type === 'refused') {
        kvizomat.ended = { refused: message };
      }
    });
    connection.addEventListener('close', () => {
      if (socket !== connection) {
        return;
      }
      if (!kvizomat.ended) {
        lost();
        return;
      }
      socket = null;
      stopHeartbeat();
      // The game has said all its sound, up to its end: only a tone left
      // open stops, after what was scheduled.
      play([{ hz: 0, ms: 0 }]);
      if (kvizomat.ended.refused) {
        const { refused } = kvizomat.ended;
        showNotice(() => refusalText(refused, program));
      } else {
        const end = kvizomat.ended;
        showNotice(() => endText(program, kLanguage, end));
      }
    });
    // Told again in order, now that someone listens.
    for (const event of said) {
      connection.dispatchEvent(event.type === 'message' ? new MessageEvent('message', { data: event.data })
        : new CloseEvent('close', { code: event.code, reason: event.reason, wasClean: event.wasClean }));
    }
    term.focus();
  }

  // The screen keeps its 80×25 cells and grows or shrinks as a whole.
  function fit() {
    const element = term.element;
    if (!element) {
      return;
    }
    const stage = document.getElementById('stage');
    const scale = Math.min(stage.clientWidth / element.offsetWidth, stage.clientHeight / element.offsetHeight);
    screenElement.style.transform = `scale(${scale > 0 ? scale : 1})`;
  }
  window.addEventListener('resize', fit);

  async function main() {
    try {
      await document.fonts.load(`${kFontSize}px "Kvizomat Mono"`, '╔▒█');
    } catch (error) {
      // Drawn with a fallback font; the game is still playable.
    }
    term.open(screenElement);
    term.textarea.setAttribute('aria-label', texts.keyboard);
    fit();
    start('kvizomat');
  }
  main();
})();
