// Under node, the game's standard output and error go to the process's own files byte for byte (the
// default prints line by line through the console, which changes the last line and loses long ones),
// so a run can be compared with the native game's exactly.
(function () {
    var fs = require('fs');
    function sink(fd) {
        var buffer = Buffer.alloc(1 << 16);
        var used = 0;
        function flush() {
            var done = 0;
            while (done < used) {
                try {
                    done += fs.writeSync(fd, buffer, done, used - done);
                } catch (e) {
                    if (e.code !== 'EAGAIN') throw e;
                }
            }
            used = 0;
        }
        process.on('exit', flush);
        return function (c) {
            if (c === null || c === undefined) return flush();
            buffer[used++] = c;
            if (used === buffer.length || c === 10) flush();
        };
    }
    Module['stdout'] = sink(1);
    Module['stderr'] = sink(2);
})();
