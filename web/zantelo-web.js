// The page's side of the game: start-up arguments, the data folder on IndexedDB, sound unlock,
// and the hooks the program calls (first frame, save written, failure).
(function () {
  'use strict';
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var syncing = false, syncAgain = false;

  // ?scene=title-screen&mute&record=/tmp/input.txt -> --scene title-screen --mute --record ...
  function argsFromQuery() {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  }

  function show(text) {
    status.textContent = text;
    status.className = text ? 'shown' : '';
  }

  // Copies the data folder to IndexedDB; a request while one runs is folded into one more run.
  function sync() {
    if (!Module.zanteloDataReady) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    var startedAt = performance.now();
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('zantelo: could not write the save to IndexedDB', err);
      else Module.zanteloSyncedFrom = startedAt;  // IndexedDB holds the folder as it was then
      Module.zanteloSyncs = (Module.zanteloSyncs || 0) + 1;
      if (syncAgain) { syncAgain = false; sync(); }
    });
  }

  // Browsers start sound suspended until the player touches the page: resume every context then.
  function unlockSound() {
    var contexts = [];
    if (typeof AL !== 'undefined' && AL.contexts) {
      for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) contexts.push(AL.contexts[id].audioCtx);
    }
    contexts.forEach(function (ctx) { if (ctx.state !== 'running') ctx.resume(); });
  }
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  });

  // The page may be closed without another chance: save and write through now.
  function leaving() {
    if (Module.zanteloStarted && Module._zantelo_web_flush) Module._zantelo_web_flush();
    sync();
  }
  window.addEventListener('pagehide', leaving);

  // In a level the back gesture pauses (and resumes) the game: each level start leaves an entry
  // for it to take, and a taken one is put back for the next.
  function pushLevelEntry() { history.pushState({ zanteloLevel: true }, ''); }
  window.addEventListener('popstate', function () {
    if (Module.zanteloStarted && Module._zantelo_web_back && Module._zantelo_web_back()) pushLevelEntry();
  });
  document.addEventListener('visibilitychange', function () { if (document.hidden) leaving(); });

  window.Module = {
    canvas: canvas,
    arguments: [],
    noInitialRun: true,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (t) { if (t && !Module.zanteloStarted) show(t.replace(/\(\d+\/\d+\)/, '').trim() || 'Loading…'); },
    zanteloSync: sync,
    zanteloLevelStarted: function () { if (!(history.state && history.state.zanteloLevel)) pushLevelEntry(); },
    zanteloFirstFrame: function () {
      Module.zanteloFirstFrameAt = performance.now();
      show('');
    },
    zanteloFailed: function (why) { show('The game could not start: ' + why); },
    onAbort: function (why) { show('The game stopped: ' + why); },
    onRuntimeInitialized: function () {
      // The save lives in /data, kept in IndexedDB; read it before the game starts.
      try { FS.mkdir('/data'); } catch (e) { /* already there */ }
      FS.mount(IDBFS, {}, '/data');
      FS.syncfs(true, function (err) {
        if (err) console.warn('zantelo: could not read the save from IndexedDB', err);
        Module.zanteloDataReady = true;
        Module.zanteloStarted = true;
        Module.callMain(argsFromQuery());
      });
    }
  };
})();
