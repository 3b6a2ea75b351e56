// The page around the game: refuses politely without WebGL 2, shows the loading bar, and keeps what
// the game reports in window.hangarix (scene, first frame, saves) for the player's page and its tests.
(function () {
    'use strict';
    var overlay = document.getElementById('overlay');
    var message = document.getElementById('message');
    var fill = document.getElementById('fill');
    var state = window.hangarix = {
        scene: '', firstFrameMs: null, saves: 0, failed: null,
        // Where the button or object at PATH is on the canvas, {x, y} in CSS pixels from the canvas's
        // top left, or null when it is not shown.
        pointOf: function (path) {
            if (!Module.hxPage.engine) return null;
            var t = Module.ccall('hx_probe_point', 'string', ['number', 'string'], [Module.hxPage.engine, path]);
            if (!t) return null;
            var xy = t.split(' ');
            return { x: +xy[0], y: +xy[1] };
        },
        // A stored integer setting, or `fallback` when absent.
        stored: function (key, fallback) {
            if (!Module.hxPage.engine) return fallback;
            return Module.ccall('hx_probe_stored', 'number', ['number', 'string', 'number'],
                                [Module.hxPage.engine, key, fallback]);
        },
        // Every change to the stored settings is saved and in the browser's storage.
        settled: function () {
            if (!Module.hxPage.engine || !Module.hxStorage) return false;
            return !Module.ccall('hx_probe_unsaved', 'number', ['number'], [Module.hxPage.engine]) &&
                   Module.hxStorage.settled();
        },
    };

    function fail(text) {
        state.failed = text;
        overlay.className = 'failed';
        overlay.style.display = '';
        message.textContent = text;
    }

    if (!document.createElement('canvas').getContext('webgl2')) {
        fail('Hangarix needs WebGL 2, which this browser does not offer (or has switched off). ' +
             'A current Chrome, Firefox, Edge or Safari (15 or later) runs it.');
        return;
    }

    // The browser's back button is the game's back action: each press is taken back into the page.
    history.pushState({ hangarix: true }, '');
    window.addEventListener('popstate', function () {
        Module.hxPage.backPresses++;
        history.pushState({ hangarix: true }, '');
    });
    // A save still on its way into the browser's storage: ask before the page goes.
    window.addEventListener('beforeunload', function (e) {
        if (Module.hxStorage && !Module.hxStorage.settled()) {
            e.preventDefault();
            e.returnValue = '';
        }
    });

    // Hooks set before this page's script (a benchmark's, say) are kept.
    window.Module = Object.assign(window.Module || {}, {
        canvas: document.getElementById('canvas'),
        hxPage: {
            backPresses: 0,
            scene: function (name) {
                state.scene = name;
                console.log('hangarix scene: ' + name);
            },
            firstFrame: function () {
                state.firstFrameMs = performance.now();
                overlay.style.display = 'none';
                console.log('hangarix first frame at ' + Math.round(state.firstFrameMs) + ' ms');
            },
            saved: function (count) { state.saves = count; },
            failed: fail,
        },
        // The data package reports "Downloading data... (LOADED/TOTAL)".
        setStatus: function (text) {
            var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
            if (m && +m[2] > 0) fill.style.width = Math.min(100, 100 * m[1] / m[2]) + '%';
        },
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        onAbort: function (what) { fail('Hangarix stopped: ' + what); },
    });

    var script = document.createElement('script');
    script.src = 'hangarix.js';
    script.onerror = function () { fail('Hangarix could not be loaded: reload the page to try again.'); };
    document.body.appendChild(script);
})();
