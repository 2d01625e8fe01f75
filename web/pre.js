// Runs inside the program's module before main: the saved game and the page's life cycle.
//
// The data folder (/data) lives in IndexedDB. It is read whole before main starts; when that
// read fails the game does not start at all, so it can never run on (and then write back) a
// partial copy. Every frame that changed a file under /data (a committed transaction, the
// preferences) is followed by one write back, and a hidden page pauses the game (which saves
// the board and the time) and writes back at once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var DATA = '/data';
  FS.mkdir(DATA);
  FS.mount(IDBFS, {}, DATA);

  var dirty = false;
  var syncing = false;
  var again = false;
  var waiting = [];

  function underData(path) {
    return typeof path === 'string' && (path === DATA || path.indexOf(DATA + '/') === 0);
  }
  // Every change to the data folder goes through these.
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      if (underData(pathOf.apply(null, arguments))) dirty = true;
      return original.apply(this, arguments);
    };
  }
  var first = function (p) { return p; };
  var streamPath = function (stream) { return stream && stream.path; };
  var fdPath = function (fd) { var s = FS.getStream(fd); return s && s.path; };
  watch('write', streamPath);
  watch('rename', first);
  watch('unlink', first);
  watch('rmdir', first);
  watch('mkdir', first);
  watch('truncate', first);
  watch('ftruncate', fdPath);

  // Writes the data folder back to IndexedDB; calls done(error) when it is stored. A change
  // made while a write-back runs is written by the next one.
  function sync(done) {
    if (done) waiting.push(done);
    if (syncing) { again = true; return; }
    syncing = true;
    dirty = false;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        dirty = true;
        console.error('quillmoor: the saved game could not be stored: ' + error);
      }
      if (again) { again = false; sync(); return; }
      var callbacks = waiting;
      waiting = [];
      callbacks.forEach(function (f) { f(error || null); });
      if (Module.qmSaved) Module.qmSaved(error || null);
    });
  }
  Module.qmSync = sync;
  var frames = 0;
  Module.qmAfterFrame = function () {
    frames++;
    if (dirty) sync();
  };
  Module.qmFrameCount = function () { return frames; };
  Module.qmPendingSave = function () { return dirty || syncing; };
  Module.qmRunning = function () { return running; };

  var running = false;
  Module.qmPause = function () {
    if (running) Module._qm_web_pause();
    sync();
  };
  Module.qmResume = function () {
    if (running) Module._qm_web_resume();
  };
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () { running = true; });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.qmPause(); else Module.qmResume();
  });
  window.addEventListener('pagehide', function () { Module.qmPause(); });

  addRunDependency('qm-save');
  FS.syncfs(true, function (error) {
    if (error) {
      if (Module.qmSaveUnreadable) Module.qmSaveUnreadable(error);
      return;  // the dependency stays: main never runs
    }
    removeRunDependency('qm-save');
  });
});
