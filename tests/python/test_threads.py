"""Reads release the GIL: two threads are inside a read at once while this thread runs Python.

Each library is a FIFO by the time it is read: the reading thread blocks in the read until
this thread writes the file into it, so both readers hold their FIFO open at the same moment,
which a writer sees as a reader being present (open for writing without blocking succeeds).
No clock is asked."""

import errno
import os
import shutil
import tempfile
import threading
import unittest

import numpy as np

import qelvar
from qelvar_testing import DEMO, DEMO_DIR, demo_text


def open_when_read(path, stop):
    """Opens the FIFO for writing once a reader has it open; None when `stop` is set first."""
    while not stop.is_set():
        try:
            return os.open(path, os.O_WRONLY | os.O_NONBLOCK)
        except OSError as error:
            if error.errno != errno.ENXIO:
                raise
        stop.wait(0.001)
    return None


class ReleasedGilTest(unittest.TestCase):
    def test_two_reads_at_once(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        data = demo_text().encode("ascii")
        libraries, fifos = [], []
        for name in ("a", "b"):
            path = os.path.join(folder.name, name + ".lib")
            shutil.copyfile(DEMO, path)
            shutil.copyfile(os.path.join(DEMO_DIR, "demo.lst"),
                            os.path.join(folder.name, name + ".lst"))
            libraries.append(qelvar.Library(path))
            os.remove(path)
            os.mkfifo(path)
            fifos.append(path)

        results, errors = {}, []

        def read(index):
            try:
                results[index] = libraries[index].graph(nuclide="Pu-239", type="Nubar")
            except BaseException as error:  # reported by the main thread
                errors.append(error)

        threads = [threading.Thread(target=read, args=(i,)) for i in (0, 1)]
        for thread in threads:
            thread.start()
        stop = threading.Event()
        watchdog = threading.Timer(120, stop.set)  # only ends a hung run, never judges speed
        watchdog.start()
        self.addCleanup(watchdog.cancel)
        # Both readers have their FIFO open before either gets a byte.
        descriptors = [open_when_read(path, stop) for path in fifos]
        self.assertNotIn(None, descriptors, "the two reads were not under way at once")
        for fd in reversed(descriptors):  # the second reader first
            os.set_blocking(fd, True)
            try:
                os.write(fd, data)
            except BrokenPipeError:  # the reader had what it needed
                pass
            os.close(fd)
        for thread in threads:
            thread.join()
        self.assertEqual(errors, [])
        want = qelvar.Library(DEMO).graph(nuclide="Pu-239", type="Nubar").values
        for index in (0, 1):
            np.testing.assert_array_equal(results[index].values, want)


if __name__ == "__main__":
    unittest.main()
