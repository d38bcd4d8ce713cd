#!/usr/bin/env python3
"""Time from starting the app to its first answer on the drive channel (the
first screen is up by then), with the daily download running against a local
server that drips its body, and with no download at all. Needs a display: run
it under `xvfb-run -a`.

  xvfb-run -a python3 bench/first_screen.py build/maralume [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "tests", "platform", "content_server.py")


def first_answer_ms(app, env, runs):
    times = []
    for _ in range(runs):
        data = tempfile.mkdtemp()
        p = subprocess.Popen([app, "--drive", "--fake-speech"],
                             env=dict(env, XDG_DATA_HOME=data),
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
        start = time.monotonic()
        p.stdin.write(b"screen\n")
        p.stdin.flush()
        p.stdout.readline()
        times.append((time.monotonic() - start) * 1000)
        # Long enough for the download to reach the server.
        p.stdin.write(b"wait 0.6\nquit\n")
        p.stdin.close()
        p.wait()
        shutil.rmtree(data, ignore_errors=True)
    return times


def main():
    app = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    work = tempfile.mkdtemp()
    subprocess.run([sys.executable, SERVER, "certs", work], check=True)
    log = os.path.join(work, "requests.log")
    server = subprocess.Popen([sys.executable, SERVER, "serve", "--cert", work + "/server.pem",
                               "--key", work + "/server.key", "--mode", "drip", "--log", log],
                              stdout=subprocess.PIPE)
    port = int(server.stdout.readline())
    try:
        base = dict(os.environ, MARALUME_CA_FILE=work + "/ca.pem")
        cases = [("download running", dict(base, MARALUME_CONTENT_URL="https://127.0.0.1:%d" % port)),
                 ("no download", dict(base, MARALUME_CONTENT_URL="http://no.download"))]
        for name, env in cases * 2:
            t = first_answer_ms(app, env, runs)
            print("%-17s median %4.0f ms  min %4.0f  max %4.0f" %
                  (name, statistics.median(t), min(t), max(t)))
        with open(log) as f:
            print("downloads the server saw:", sum(1 for _ in f))
    finally:
        server.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
