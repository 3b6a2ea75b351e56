// Runs in the game's script before the game starts: mounts the stored settings' folder from the
// browser's storage (IndexedDB) and holds the start until it is read; keeps later saves flowing back.
(function () {
    var storage = {
        loaded: false,
        busy: false,
        wanted: false,
        saves: 0,
        // Every save so far is in the browser's storage (or there is no storage to wait for).
        settled: function () { return !this.loaded || (!this.busy && !this.wanted); },
        save: function () {
            this.wanted = true;
            this.run();
        },
        run: function () {
            var s = this;
            if (s.busy || !s.wanted) return;
            s.wanted = false;
            s.busy = true;
            FS.syncfs(false, function (error) {
                s.busy = false;
                if (error) {
                    // Kept in memory and tried again: a save is only done once the browser has it.
                    s.wanted = true;
                    console.error('hangarix: the browser did not take the save (' + error + '); trying again');
                    setTimeout(function () { s.run(); }, 1000);
                    return;
                }
                s.saves++;
                if (s.settled() && Module.hxPage && Module.hxPage.saved) Module.hxPage.saved(s.saves);
                s.run();
            });
        },
    };
    Module.hxStorage = storage;
    Module.hxPage = Module.hxPage || {
        backPresses: 0, scene: function () {}, firstFrame: function () {}, failed: function () {},
    };
    var preRun = Module.preRun ? [].concat(Module.preRun) : [];
    preRun.push(function () {
        FS.mkdir('/store');
        FS.mount(IDBFS, {}, '/store');
        addRunDependency('hx-storage');
        FS.syncfs(true, function (error) {
            if (error)
                console.error('hangarix: the browser storage cannot be read (' + error + ')');
            else
                storage.loaded = true;
            removeRunDependency('hx-storage');
        });
    });
    Module.preRun = preRun;
})();
