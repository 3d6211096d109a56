// Runs before the game starts: the preferences folder (/prefs) lives in IndexedDB through
// emscripten's IDBFS, and is read in full before main() runs.
if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('wf-prefs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('warning: the saved progress cannot be read (' + err + '); the game starts afresh');
    removeRunDependency('wf-prefs');
  });
});

// Copies /prefs to IndexedDB (one transaction: all of it or none). The game calls it after
// each write of its preferences file; a call while a copy is under way makes one more after it.
(function () {
  var busy = false, again = false;
  Module.wfPrefsSaves = 0;
  Module.wfSyncPrefs = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('warning: progress not kept in the browser\'s storage: ' + err);
      else Module.wfPrefsSaves++;
      if (again) {
        again = false;
        Module.wfSyncPrefs();
      }
    });
  };
})();
