// The page around the game (index.html): checks that the browser can run it, downloads the
// WebAssembly and the content with a loading bar, keeps the player's data folder (/data) in the
// browser's IndexedDB, shows the menu page whose Play starts the game (and its sound), and is the
// other side of what the game tells the page (Module.page, see app/web/WebPage.h).
//
// The address may carry the game's options: ?autoplay (the bot plays), seed=N, dt=S (a fixed frame
// time, with the outside services on the game's clock), levels=N, scene=NAME, dev.
//
// For tests and tools: window.wordrunner holds timings (milliseconds since the page started), the
// times of the animation frames since Play, the bot's report once it is there, savedProgress()
// (every saved preference) and saving() (a change is not yet in IndexedDB);
// document.body.dataset.state is loading, menu, running, quit or problem.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);
  const wordrunner = (window.wordrunner = {
    timing: {},
    frames: [],
    report: null,
    notices: [],
    savedProgress: () => JSON.parse(Module.ccall('wr_saved_progress', 'string', [], [])),
    // True while a change of the saved progress is not yet in IndexedDB.
    saving: () => storage.usable && (storage.saving || storage.dirty.size > 0),
  });

  function setState(state) {
    document.body.dataset.state = state;
    $('loading').hidden = state !== 'loading';
    $('menu').hidden = state !== 'menu' && state !== 'quit';
    $('problem').hidden = state !== 'problem';
  }

  function problem(text) {
    $('problem-text').textContent = text;
    setState('problem');
  }

  // The largest portrait game that fits: a phone's screen whole, a wide window letterboxed at 9:16.
  function layout() {
    const stage = $('stage');
    const style = getComputedStyle(stage);
    const width = stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    $('frame').style.width = Math.min(width, Math.round((height * 9) / 16)) + 'px';
    $('frame').style.height = height + 'px';
  }

  // What the browser lacks for the game, or null.
  function missingFeature() {
    if (typeof WebAssembly !== 'object') return 'This browser cannot run WebAssembly, which the game is made of. Try a current Chrome, Firefox, Safari or Edge.';
    const probe = document.createElement('canvas');
    let gl = null;
    try {
      gl = probe.getContext('webgl2');
    } catch (e) {
      gl = null;
    }
    if (!gl) return 'This game needs WebGL2, which this browser does not offer or has switched off. Try a current Chrome, Firefox, Safari or Edge with hardware acceleration on.';
    if (typeof SharedArrayBuffer === 'undefined' || !window.crossOriginIsolated)
      return 'The game runs several threads, which browsers allow only on a page served cross-origin isolated (the Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy headers, as ./play-web serves it).';
    return null;
  }

  // --- The player's data folder in IndexedDB -----------------------------------------------
  const storage = {
    usable: true, // false when IndexedDB cannot be used at all: nothing is saved
    problem: '', // not yet told to the game
    told: false,
    failedSaves: 0, // in a row
    dirty: new Set(), // files of /data written since the last save
    saving: false,
    lastStamp: 0,
  };
  // A save can fail for a moment (a file removed while it was read); only this many failures in a
  // row mean that the progress cannot be kept.
  const kFailedSavesToTell = 3;

  function describe(error) {
    if (!error) return 'unknown error';
    return error.message || error.name || String(error);
  }

  function tellStorageProblem(error) {
    if (storage.told) return;
    storage.told = true;
    storage.problem = describe(error);
  }

  function storageFailed(error) {
    tellStorageProblem(error);
    storage.usable = false;
  }

  // Every change to a file of /data marks it (the SQLite files are written through these calls,
  // from the game's threads too: their file calls run here, on the page's thread).
  function watchDataWrites() {
    const mark = (path) => {
      if (typeof path === 'string' && path.startsWith('/data/')) storage.dirty.add(path);
    };
    const wrap = (name, pathOf) => {
      const original = Module.FS[name];
      Module.FS[name] = function (...args) {
        const result = original.apply(this, args);
        pathOf(args).forEach(mark);
        return result;
      };
    };
    wrap('write', ([stream]) => [stream && stream.path]);
    wrap('truncate', ([path]) => [path]);
    wrap('ftruncate', ([fd]) => [(Module.FS.getStream(fd) || {}).path]);
    wrap('unlink', ([path]) => [path]);
    wrap('rename', ([from, to]) => [from, to]);
  }

  function mountData() {
    const FS = Module.FS;
    FS.mkdir('/data');
    try {
      if (!window.indexedDB) throw new Error('this browser gives the page no IndexedDB');
      FS.mount(FS.filesystems.IDBFS || IDBFS, {}, '/data');
    } catch (e) {
      storageFailed(e);
      return;
    }
    watchDataWrites();
    Module.addRunDependency('saved-progress');
    FS.syncfs(true, (error) => {
      if (error) storageFailed(error);
      storage.dirty.clear();
      Module.removeRunDependency('saved-progress');
    });
  }

  // Saves the changed files of /data in one IndexedDB transaction. A changed file gets a time
  // later than any it had, so that the save sees it even when it changed twice in a millisecond.
  function saveIfChanged() {
    if (!storage.usable || storage.saving || storage.dirty.size === 0) return;
    const FS = Module.FS;
    for (const path of storage.dirty) {
      storage.lastStamp = Math.max(Date.now(), storage.lastStamp + 1);
      try {
        FS.utime(path, storage.lastStamp, storage.lastStamp);
      } catch (e) {
        // removed since: the save removes it from the browser's storage too
      }
    }
    const saved = [...storage.dirty];
    storage.dirty.clear();
    storage.saving = true;
    FS.syncfs(false, (error) => {
      storage.saving = false;
      if (error) {
        console.warn('saving the progress to IndexedDB failed: ' + describe(error));
        saved.forEach((p) => storage.dirty.add(p)); // tried again after the next frame
        if (++storage.failedSaves >= kFailedSavesToTell) tellStorageProblem(error);
        return;
      }
      storage.failedSaves = 0;
      saveIfChanged();
    });
  }

  // --- Sound: one context, made when Play is pressed -------------------------------------
  let audioContext = null;

  function makeAudioContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audioContext = new Context();
    } catch (e) {
      return;
    }
    // Chrome does not count a touch's start as a gesture that may start sound: its end does.
    const resume = () => {
      if (audioContext.state === 'suspended' && !document.hidden) audioContext.resume();
    };
    for (const type of ['touchend', 'mouseup', 'keydown', 'click']) window.addEventListener(type, resume, true);
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) audioContext.suspend();
      else resume();
    });
  }

  // --- What the game tells the page ------------------------------------------------------
  let noticeTimer = 0;
  const page = {
    audioContext: () => audioContext,
    firstFrameDrawn() {
      wordrunner.timing.firstFrame = performance.now();
    },
    report(text) {
      wordrunner.report = JSON.parse(text);
      console.log('wordrunner report: ' + text);
    },
    notice(text) {
      wordrunner.notices.push(text);
      console.warn(text);
      $('notice').textContent = text;
      $('notice').hidden = false;
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(() => ($('notice').hidden = true), 8000);
    },
    quit() {
      saveIfChanged();
      $('menu-text').textContent = 'Thanks for playing.';
      $('play').textContent = 'Play again';
      setState('quit');
    },
    openUrl(url) {
      const opened = window.open(url, '_blank');
      if (!opened) return false;
      opened.opener = null;
      return true;
    },
    takeStorageProblem() {
      const text = storage.problem;
      storage.problem = '';
      return text;
    },
    saveIfChanged,
  };

  function gameArguments() {
    const args = [];
    if (params.has('autoplay')) args.push('--autoplay');
    if (params.has('dev')) args.push('--dev');
    for (const [name, option] of [['seed', '--seed'], ['dt', '--dt'], ['levels', '--levels'], ['scene', '--scene']])
      if (params.get(name)) args.push(option, params.get(name));
    return args;
  }

  function countFrames() {
    wordrunner.frames.push(performance.now());
    if (wordrunner.frames.length > 200000) wordrunner.frames.splice(0, 100000);
    requestAnimationFrame(countFrames);
  }

  function play() {
    if (document.body.dataset.state === 'quit') {
      location.reload();
      return;
    }
    if (document.body.dataset.state !== 'menu') return;
    wordrunner.timing.play = performance.now();
    makeAudioContext();
    setState('running');
    $('canvas').focus();
    requestAnimationFrame(countFrames);
    const code = Module.callMain(gameArguments());
    if (code) problem('The game could not start (exit code ' + code + '); the browser\'s console says why.');
  }

  // Downloads a file of the build, telling the loading bar how far it is.
  async function download(name, progress) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
    progress(0, total);
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      progress(received, total);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + ' could not be loaded'));
      document.body.appendChild(script);
    });
  }

  async function start() {
    layout();
    window.addEventListener('resize', layout);
    window.addEventListener('orientationchange', layout);
    const missing = missingFeature();
    if (missing) {
      problem(missing);
      return;
    }
    setState('loading');
    const parts = { wasm: [0, 0], data: [0, 0] };
    const showProgress = () => {
      const received = parts.wasm[0] + parts.data[0];
      const total = parts.wasm[1] + parts.data[1];
      $('bar-fill').style.width = total ? Math.min(100, (100 * received) / total).toFixed(1) + '%' : '5%';
      $('loading-text').textContent = 'Loading... ' + (received / 1048576).toFixed(1) + ' MB';
    };
    const [wasm, data] = await Promise.all(
      ['wasm', 'data'].map((part) =>
        download('wordrunner.' + part, (received, total) => {
          parts[part] = [received, total];
          showProgress();
        })));
    wordrunner.timing.downloaded = performance.now();
    $('loading-text').textContent = 'Starting...';
    window.Module = {
      page,
      canvas: $('canvas'),
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      preRun: [mountData],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => problem('The game stopped with an error: ' + what),
      onRuntimeInitialized() {
        wordrunner.timing.ready = performance.now();
        setState('menu');
      },
    };
    document.addEventListener('visibilitychange', () => document.hidden && saveIfChanged());
    window.addEventListener('pagehide', saveIfChanged);
    await loadScript('wordrunner.js');
  }

  // Play on a touch's end (a gesture that may start sound), or a click.
  $('play').addEventListener('touchend', (event) => {
    event.preventDefault();
    play();
  });
  $('play').addEventListener('click', play);
  start().catch((e) => problem('The game could not be loaded: ' + describe(e)));
})();
