// The page around the program: draws its picture, passes the keys, plays
// its tones and shows its state.  The program (orbits-simd128.js or
// orbits-scalar.js) calls orbitsPage.
'use strict';

const params = new URLSearchParams(location.search);
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
const picture = context.createImageData(640, 480);
const statusLine = document.getElementById('status');
const helpPanel = document.getElementById('help');
const messages = document.getElementById('messages');
const hintLine = document.getElementById('hint');

const stage = document.getElementById('stage');
const pad = document.getElementById('pad');

// The key pad: on a touch screen, or as the address asks (pad=1, pad=0).
pad.hidden = params.has('pad') ? params.get('pad') === '0' : !(navigator.maxTouchPoints > 0);

// The picture placed by the window's rule: the largest whole factor that
// fits when that is 2 or more, else as large as its space allows, its shape
// kept, the pixels drawn as blocks either way.
function fit() {
  const largest = Math.min(stage.clientWidth / 640, stage.clientHeight / 480);
  const whole = Math.floor(largest);
  const scale = whole >= 2 ? whole : largest;
  canvas.style.width = Math.floor(640 * scale) + 'px';
  canvas.style.height = Math.floor(480 * scale) + 'px';
  canvas.dataset.scale = scale.toFixed(3);
}
new ResizeObserver(fit).observe(stage);

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
}
document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
document.getElementById('screenshot').addEventListener('click', () => {
  canvas.toBlob((blob) => download(blob, 'orbits-' + new Date().toISOString().replace(/[:.]/g, '-') + '.png'));
});

// A clicked button gives the focus to the picture, so that Enter and the
// space bar are the program's keys again.
for (const control of document.querySelectorAll('button, input')) {
  control.addEventListener('click', () => canvas.focus({preventScroll: true}));
}

// The CSV export and the animation are asked for before the run: each box
// changes the address without a reload, for the next start; the session on
// the page goes on.
for (const name of ['csv', 'gif']) {
  const box = document.getElementById(name);
  box.checked = params.has(name);
  box.addEventListener('change', () => {
    if (box.checked) params.set(name, '1');
    else params.delete(name);
    const query = params.toString();
    history.replaceState(null, '', query ? '?' + query : location.pathname);
  });
}
function offerAnimation() {
  if (!Module.FS.analyzePath('/orbits.gif').exists) return;
  const button = document.getElementById('gif-file');
  button.onclick = () => download(new Blob([Module.FS.readFile('/orbits.gif')], {type: 'image/gif'}), 'orbits.gif');
  button.hidden = false;
}
function offerCsv() {
  const files = [['csv-file', '/orbits.csv'], ['bodies-file', '/orbits.bodies.csv']];
  for (const [id, file] of files) {
    if (!Module.FS.analyzePath(file).exists) return;
    document.getElementById(id).onclick = () =>
      download(new Blob([Module.FS.readFile(file)], {type: 'text/csv'}), file.slice(1));
  }
  document.getElementById('downloads').hidden = false;
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// Tones: square waves queued back to back on the page's own clock (ms), and
// played through Web Audio once a key has let the audio context start.
let audio = null;
let toneClock = 0;  // when the last queued tone ends
let sounding = [];

function startAudio() {
  if (!audio && window.AudioContext) audio = new AudioContext();
  if (audio && audio.state === 'suspended') audio.resume();
}

// Runs a function as a task of its own, after the events waiting now.
const soonChannel = new MessageChannel();
const soonCalls = [];
soonChannel.port1.onmessage = () => soonCalls.shift()();

const page = {
  soon(call) {
    soonCalls.push(call);
    soonChannel.port2.postMessage(0);
  },
  toneLog: [],  // {hz, seconds, queued, start, end} in ms of performance.now(), and {silence}
  exitStatus: null,  // once the program has ended

  draw(rgba) {
    picture.data.set(rgba);
    context.putImageData(picture, 0, 0);
    if (!mirrorDue) mirrorDue = setTimeout(mirrorScreen, 250);
  },
  status(text) {
    statusLine.textContent = text;
  },
  // The help: its box of cells as rows of coloured runs of text, in a
  // <pre> over the picture that scrolls when taller than the window.
  keyHelp(json, shown) {
    if (json) {
      const box = document.createElement('pre');
      for (const runs of JSON.parse(json).rows) {
        for (const [text, colour, sample] of runs) {
          const run = document.createElement('span');
          run.textContent = text;
          run.style.color = colour;
          if (sample) run.className = 'swatch';
          box.append(run);
        }
        box.append('\n');
      }
      helpPanel.replaceChildren(box);
    }
    helpPanel.hidden = !shown;
  },
  tone(hz, seconds) {
    const now = performance.now();
    const start = Math.max(now, toneClock);
    toneClock = start + seconds * 1000;
    this.toneLog.push({hz, seconds, queued: now, start, end: toneClock});
    if (!audio || audio.state !== 'running') return;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    gain.gain.value = 0.1;
    oscillator.connect(gain).connect(audio.destination);
    const at = audio.currentTime + (start - now) / 1000;
    oscillator.start(at);
    oscillator.stop(at + seconds);
    sounding.push(oscillator);
    oscillator.onended = () => { sounding = sounding.filter((o) => o !== oscillator); };
  },
  silence() {
    const now = performance.now();
    if (toneClock > now) this.toneLog.push({silence: now});
    toneClock = Math.min(toneClock, now);
    for (const oscillator of sounding) oscillator.stop();
    sounding = [];
  },
  // The row of the line being typed, empty while none is asked for.
  typedLine() {
    return Module.calledRun ? Module.UTF8ToString(Module._orbits_typed_line()) : '';
  },
  screenDump(text) {
    document.getElementById('screen-dump').textContent = text;
  },
  // A line in the message area: `kind` 'error' (the program's standard
  // error) or 'note' (the page's own notes).
  message(text, kind = 'note') {
    const line = document.createElement('span');
    line.className = kind;
    line.textContent = text + '\n';
    messages.append(line);
  },
  // The hint beside the picture; empty: none.
  hint(text) {
    hintLine.textContent = text;
    hintLine.hidden = !text;
  },
  ended(status, why) {
    this.exitStatus = status;
    this.endedAt = performance.now();
    document.title += ' - ended ' + status;
    statusLine.textContent = why || 'the program has ended (' + status + ')';
    this.hint('');
    if (params.has('csv') && Module.FS) offerCsv();
    if (params.has('gif') && Module.FS) offerAnimation();
    if (startAgain) {
      startAgain = false;
      setTimeout(start);  // once main has returned
    }
  },
};
window.orbitsPage = page;

// For a screen reader: the screen as text, a few times a second at most;
// each question said once, and the line typed to it once Enter takes it.
const mirror = document.getElementById('mirror');
const spoken = document.getElementById('spoken');
let mirrorDue = 0;
let asked = '';  // the question on the screen
let taken = '';  // its row as Enter took it
// A question with the rows above it, up to a blank row or the row answered.
function question(rows, row) {
  const lines = [];
  for (let at = rows.lastIndexOf(row); at >= 0 && rows[at] && rows[at] !== taken; at--) lines.unshift(rows[at]);
  return lines.join(' ') || row;
}
function mirrorScreen() {
  mirrorDue = 0;
  if (!Module.calledRun) return;
  const text = Module.UTF8ToString(Module._orbits_screen_text());
  if (text && text !== mirror.textContent) mirror.textContent = text;
  const row = page.typedLine().trim();
  if (asked && row.startsWith(asked)) return;  // typed to the same question
  const words = [];
  if (asked && taken.startsWith(asked) && taken.length > asked.length) words.push(taken.slice(asked.length).trim());
  asked = /\?$/.test(row) ? row : '';
  if (asked) words.push(question(text.split('\n').map((r) => r.trim()), asked));
  if (words.length) spoken.textContent = words.join(' \u2014 ');
  taken = '';
}

// A key as the browser names it, to the program or to the page's own keys;
// false: the browser's own.
function sendKey(key, code, ctrl, alt, repeat) {
  startAudio();
  if (!Module.calledRun) return false;
  if (key === 'Enter') taken = page.typedLine().trim();
  // Called directly: while the program sleeps, ccall would wait for its end.
  const keyText = Module.allocateUTF8(key);
  const codeText = Module.allocateUTF8(code);
  const action = Module._orbits_key(keyText, codeText, ctrl, alt, repeat);
  Module._free(keyText);
  Module._free(codeText);
  if (action === 2) toggleFullScreen();
  return action !== 0;
}

// A focused button or box keeps the keys that work it; the others go on.
addEventListener('keydown', (event) => {
  const control = event.target.closest && event.target.closest('button, input, a');
  if (control && (event.key === 'Enter' || event.key === ' ')) return;
  if (sendKey(event.key, event.code, event.ctrlKey, event.altKey, event.repeat)) event.preventDefault();
});
// The pad's and the Stop button's keys: each press as the key's keydown.
for (const button of document.querySelectorAll('button[data-key]')) {
  button.addEventListener('click', () => {
    const key = button.dataset.key;
    sendKey(key, button.dataset.code || key, Boolean(button.dataset.ctrl), false, false);
  });
}
helpPanel.addEventListener('click', () => Module._orbits_close_key_help());

// The program twice: with the fast path's two-lane kernel in SIMD128 where
// the browser validates a module with a SIMD128 instruction (a function
// returning v128.const 0), without any vector instruction elsewhere.
const simd128 = WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0,
  1, 123, 3, 2, 1, 0, 10, 22, 1, 20, 0, 253, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11]));
const programName = simd128 ? 'orbits-simd128' : 'orbits-scalar';
const programJs = programName + '.js', programWasm = programName + '.wasm';

var Module = {
  noInitialRun: true,
  print(text) { console.log(text); },
  printErr(text) {
    page.message(text, 'error');
  },
  // The program's code fetched and compiled here, to tell why it could not be.
  instantiateWasm(imports, receive) {
    fetch(programWasm)
      .then((response) => {
        if (!response.ok) throw new Error(`the server answers ${response.status} ${response.statusText} for ${programWasm}`);
        return response.arrayBuffer();
      }, () => { throw new Error(`the server could not be reached for ${programWasm}`); })
      .then((bytes) => WebAssembly.instantiate(bytes, imports).catch((error) => {
        throw new Error(error instanceof WebAssembly.LinkError
          ? `${programWasm} does not belong with this ${programJs} (${error.message})`
          : `${programWasm} (${bytes.byteLength} bytes) is damaged or cut short (${error.message})`);
      }))
      .then((result) => receive(result.instance, result.module), (error) => notLoaded(error.message));
    return {};
  },
  onRuntimeInitialized: start,
};

// The program from its start, with the options of the address.
const title = document.title;
function start() {
  page.exitStatus = null;
  page.toneLog = [];
  document.title = title;
  messages.replaceChildren();
  document.getElementById('downloads').hidden = true;
  document.getElementById('gif-file').hidden = true;
  // The page's own animation of the start before (in its memory) makes way.
  if (Module.FS.analyzePath('/orbits.gif').exists) Module.FS.unlink('/orbits.gif');
  const args = [];
  if (params.has('keys')) {
    Module.FS.writeFile('/keys', params.get('keys'));
    args.push('--script', '/keys');
  }
  for (const name of ['steps', 'speed', 'csv-every', 'animate-every', 'palette']) if (params.has(name)) args.push('--' + name, params.get(name));
  if (params.has('csv')) args.push('--csv', '/orbits.csv');
  if (params.has('gif')) args.push('--animate', '/orbits.gif');
  page.startedAt = performance.now();
  Module.callMain(args);
}

// Start again: a program still running is stopped first, and started once
// it has returned.
let startAgain = false;
function restart() {
  if (!Module.calledRun) return;
  if (page.exitStatus !== null) start();
  else if (!startAgain) {
    startAgain = true;
    sendKey('Cancel', 'Pause', true, false, false);
  }
}
document.getElementById('again').addEventListener('click', restart);

// Sessions: a key script (opened, or an example) goes into the address and
// runs from the start; the address's keys can be saved and its link copied.
const examples = {
  // The user guide's first session: the Earth moved, then a table run.
  first: '3\n1\n1\n1\n4\n90\n{wait 100}0\n1\n4\n2,-1.6,149.6,-29.8,0.2\n0\n',
};
function runKeys(keys) {
  params.set('keys', keys);
  history.replaceState(null, '', '?' + params.toString());
  restart();
}
document.getElementById('example').addEventListener('change', (event) => {
  if (examples[event.target.value]) runKeys(examples[event.target.value]);
});
const keysFile = document.getElementById('keys-file');
document.getElementById('open-keys').addEventListener('click', () => keysFile.click());
keysFile.addEventListener('change', () => {
  if (keysFile.files.length) keysFile.files[0].text().then(runKeys);
  keysFile.value = '';
});
// The session's keys: those opened (or an example's), else the keys typed so
// far as the program took them, with the key polls since as a wait.
function sessionKeys() {
  if (params.has('keys')) return params.get('keys');
  return Module.calledRun ? Module.UTF8ToString(Module._orbits_recorded_keys()) : '';
}
document.getElementById('save-keys').addEventListener('click', () => {
  const keys = sessionKeys();
  if (keys) download(new Blob([keys], {type: 'text/plain'}), 'orbits.keys');
  else page.message('no keys to save: none has been typed yet');
});
document.getElementById('link').addEventListener('click', () => {
  const linked = new URLSearchParams(params);
  const keys = sessionKeys();
  if (keys) linked.set('keys', keys);
  const query = linked.toString();
  const link = location.origin + location.pathname + (query ? '?' + query : '');
  navigator.clipboard.writeText(link)
    .then(() => page.message('the link to this session is copied'), () => page.message('the link: ' + link));
});

// The program itself, loaded after the page is set up; a program that cannot
// be loaded ends the page as a refused start does.
function notLoaded(why) {
  page.message('the program could not be loaded: ' + why, 'error');
  page.ended(2, 'the program could not be loaded');
}
// The site kept for use offline, where the browser allows (a secure origin).
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});

const program = document.createElement('script');
program.src = programJs;
program.onerror = () => fetch(programJs, {method: 'HEAD'})
  .then((response) => `the server answers ${response.status} ${response.statusText} for ${programJs}`,
    () => `the server could not be reached for ${programJs}`)
  .then(notLoaded);
document.body.append(program);
