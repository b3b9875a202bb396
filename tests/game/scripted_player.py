#!/usr/bin/env python3
"""Plays the real game binary in a virtual X server.

    scripted_player.py SCENARIO MORVIX FILES_DIR
    scripted_player.py ends MORVIX [FILES_DIR]

Runs "MORVIX -w800x600" in a fresh working folder that links FILES_DIR as
files/, finds the "Morvix" window, sends keys with xdotool, reads
screenshots (import -window root) and the high-score file. Must run inside
tools/xvfb-exec. Every wait polls with a timeout; nothing counts frames.

Scenarios:
  record  attract mode runs under the title image; 1 starts a one-player
          game; turning and firing destroys enemies and changes the score;
          left alone the game ends, writes hiscore.txt and shows the
          game-over image, then attract mode shows the title and the new
          high score; Escape in attract mode ends the program with 0.
  keep    a stored high score shows in attract mode; 2 starts a two-player
          game with both ships; Escape returns to attract mode; a one-player
          game left alone ends without touching hiscore.txt; Escape ends
          the program with 0.
  ends    the start-up failures end with their message and exit code 0: no
          OpenGL surface (after OnInit has opened the audio device), no
          title image, no game-over image, no shapes file, a shape missing;
          missing sounds do not stop it. The pictures come from FILES_DIR,
          by default $MORVIX_BINARY_DIR/files.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 800, 600
SCALE = WIDTH / 1280.0

# Screen boxes (x0, y0, x1, y1), y down from the window's top.
SHIP1_BOX = (576, 276, 624, 324)   # player 1 starts at 3/4 width, half height
SHIP2_BOX = (176, 276, 224, 324)   # player 2 at 1/4 width
BAIT_BOX = (350, 240, 450, 360)
SCORE1_BOX = (540, 548, 700, 592)  # lowest digit at x 680, 30 px above the bottom
HISCORE_BOX = (250, 548, 550, 592)
PICTURE_BOX = (100, 236, 700, 364) # inside both centred pictures
PICTURE_PIXELS = 5000              # glow pixels that show a picture
DIGIT_STEP = 32 * SCALE
DIGIT_WIDTH = 12                   # a drawn digit at this scale


class Failure(Exception):
    pass


def xdotool(*args):
    result = subprocess.run(["xdotool"] + [str(a) for a in args],
                            capture_output=True, text=True)
    return result.stdout.strip()


class Shot:
    """One screenshot cropped to the game window."""

    def __init__(self, data, width, x0, y0):
        self.rows = []
        for y in range(HEIGHT):
            start = ((y0 + y) * width + x0) * 3
            self.rows.append(data[start:start + WIDTH * 3])

    def pixels(self, box):
        x0, y0, x1, y1 = box
        for y in range(y0, y1):
            row = self.rows[y]
            for x in range(x0, x1):
                i = x * 3
                yield x, y, row[i], row[i + 1], row[i + 2]

    def count(self, box, test):
        return sum(1 for _, _, r, g, b in self.pixels(box) if test(r, g, b))

    def extent(self, box, test):
        xs = [x for x, _, r, g, b in self.pixels(box) if test(r, g, b)]
        return (min(xs), max(xs)) if xs else None

    def differs(self, other, box):
        x0, y0, x1, y1 = box
        return any(self.rows[y][x0 * 3:x1 * 3] != other.rows[y][x0 * 3:x1 * 3]
                   for y in range(y0, y1))

    def differs_outside(self, other, boxes):
        for y in range(HEIGHT - 80):  # above the score row
            a, b = self.rows[y], other.rows[y]
            if a == b:
                continue
            for x in range(WIDTH):
                if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3] and \
                        not any(bx[0] <= x < bx[2] and bx[1] <= y < bx[3] for bx in boxes):
                    return True
        return False


def green(r, g, b):      # player 1
    return g > 100 and r < 0.55 * g and b < 0.55 * g


def blue(r, g, b):       # player 2
    return b > 100 and g < 0.8 * b and r < 0.55 * b


def red(r, g, b):        # the high score in attract mode
    return r > 70 and g < 0.55 * r and b < 0.55 * r


def ray_point(r, g, b):  # the points at the ends of a ray explosion
    return 170 <= r <= 240 and abs(r - g) < 15 and 0.38 * r < b < 0.62 * r


def spark(r, g, b):      # the yellow-green sparks of a particle explosion
    return g >= 50 and 0.75 * g < r < 0.97 * g and b < 0.5 * g


def violet(r, g, b):     # the glow of the title's letters
    return b > 100 and 0.5 * b < r < 0.95 * b and g < 0.6 * b


def fiery(r, g, b):      # the glow of the game-over letters
    return r > 120 and g < 0.5 * r and b < 0.25 * r


def shows_title(shot):
    return shot.count(PICTURE_BOX, violet) > PICTURE_PIXELS


def shows_game_over(shot):
    return shot.count(PICTURE_BOX, fiery) > PICTURE_PIXELS


class Game:
    def __init__(self, program, files, folder):
        self.folder = folder
        os.symlink(files, os.path.join(folder, "files"))
        self.log = open(os.path.join(folder, "stdout.txt"), "w")
        self.process = subprocess.Popen([program, "-w800x600"], cwd=folder,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.window = None
        self.origin = (0, 0)
        self.screen = None

    def find_window(self, timeout=40):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise Failure("morvix ended at start-up with %d" % self.process.returncode)
            found = xdotool("search", "--name", "^Morvix$").split()
            if found:
                self.window = found[0]
                geometry = xdotool("getwindowgeometry", "--shell", self.window)
                values = dict(line.split("=", 1) for line in geometry.splitlines() if "=" in line)
                self.origin = (int(values.get("X", 0)), int(values.get("Y", 0)))
                size = (int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0)))
                if size != (WIDTH, HEIGHT):
                    raise Failure("window is %dx%d" % size)
                xdotool("windowfocus", self.window)
                return
            time.sleep(0.2)
        raise Failure("no Morvix window")

    def shot(self):
        if self.screen is None:
            self.screen = tuple(int(v) for v in xdotool("getdisplaygeometry").split())
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                              capture_output=True, check=True).stdout
        if len(data) < self.screen[0] * self.screen[1] * 3:
            raise Failure("short screenshot")
        return Shot(data, self.screen[0], self.origin[0], self.origin[1])

    def key(self, name, action="key"):
        xdotool(action, name)

    def wait_for(self, what, test, timeout):
        """Polls screenshots until test(shot) holds twice in a row."""
        deadline = time.time() + timeout
        streak = 0
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise Failure("morvix ended while waiting for " + what)
            streak = streak + 1 if test(self.shot()) else 0
            if streak == 2:
                return
            time.sleep(0.1)
        raise Failure("timed out waiting for " + what)

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("morvix did not end")

    def save_failure(self, name):
        subprocess.run(["import", "-window", "root", name])

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()


def high_score_digits(shot):
    span = shot.extent(HISCORE_BOX, red)
    if span is None or shot.count(HISCORE_BOX, red) < 8:
        return 0
    return int(round((span[1] - span[0] - DIGIT_WIDTH) / DIGIT_STEP)) + 1


def shows_high_score(digits):
    return lambda shot: high_score_digits(shot) == digits


def check_attract_mode_runs(game):
    # The baits pulse from frame to frame; enemies fly in from outside.
    first = game.shot()
    time.sleep(0.3)
    second = game.shot()
    if not second.differs(first, BAIT_BOX):
        raise Failure("the baits do not pulse")
    deadline = time.time() + 30
    while not second.differs_outside(first, [BAIT_BOX]):
        if time.time() > deadline:
            raise Failure("nothing moves in attract mode")
        first = second
        time.sleep(0.5)
        second = game.shot()


def scenario_record(game):
    check_attract_mode_runs(game)
    game.wait_for("the title image and the high score 0",
                  lambda s: shows_title(s) and high_score_digits(s) == 1, 10)

    game.key("1")
    game.wait_for("player 1's ship without the title",
                  lambda s: s.count(SHIP1_BOX, green) > 10 and not shows_title(s), 10)
    baseline = game.shot()

    # Spin and fire until a shot has made a ray explosion and the score moved.
    game.key("Left", "keydown")
    deadline = time.time() + 60
    exploded = changed = False
    while not (exploded and changed):
        if time.time() > deadline:
            raise Failure("no enemy destroyed (explosion %s, score changed %s)" % (exploded, changed))
        xdotool("key", "--delay", "40", "--repeat", "4", "Delete")
        shot = game.shot()
        # Rays live 17 frames, sparks longer: either shows the explosion
        # (sparks away from the level banner over the baits).
        field = (0, 0, WIDTH, HEIGHT - 60)
        sparks = shot.count(field, spark) - shot.count(BAIT_BOX, spark)
        exploded = exploded or shot.count(field, ray_point) >= 8 or sparks >= 6
        changed = changed or shot.differs(baseline, SCORE1_BOX)
    game.key("Left", "keyup")

    # Left alone, the enemies take the baits and the game ends.
    path = os.path.join(game.folder, "hiscore.txt")
    deadline = time.time() + 150
    while not os.path.exists(path):
        if time.time() > deadline or game.process.poll() is not None:
            raise Failure("the game did not end with a high score")
        time.sleep(0.5)
    # The game-over image shows for 250 frames from the moment the file is written.
    game.wait_for("the game-over image", lambda s: shows_game_over(s) and not shows_title(s), 4)
    with open(path, "rb") as f:
        content = f.read()
    if not re.fullmatch(rb"[1-9][0-9]*\n", content):
        raise Failure("hiscore.txt holds %r" % content)
    digits = len(content) - 1
    game.wait_for("the title and the new high score in attract mode",
                  lambda s: shows_title(s) and not shows_game_over(s) and
                  high_score_digits(s) == digits, 20)

    game.key("Escape")
    code = game.wait_exit()
    if code != 0:
        raise Failure("exit code %d" % code)


STORED = b"  900000 points\n"


def scenario_keep(game):
    path = os.path.join(game.folder, "hiscore.txt")
    game.wait_for("the stored high score", shows_high_score(6), 10)

    game.key("2")
    game.wait_for("both ships", lambda s: s.count(SHIP1_BOX, green) > 10 and
                  s.count(SHIP2_BOX, blue) > 10, 10)
    game.key("Escape")
    game.wait_for("attract mode without ships", lambda s: s.count(SHIP1_BOX, green) == 0 and
                  s.count(SHIP2_BOX, blue) == 0 and high_score_digits(s) == 6, 10)
    if game.process.poll() is not None:
        raise Failure("Escape in a game ended the program")

    game.key("1")
    game.wait_for("a game without the high score", lambda s: high_score_digits(s) == 0, 10)
    game.wait_for("the end of the game", shows_high_score(6), 170)
    with open(path, "rb") as f:
        content = f.read()
    if content != STORED:
        raise Failure("hiscore.txt changed to %r" % content)

    game.key("Escape")
    code = game.wait_exit()
    if code != 0:
        raise Failure("exit code %d" % code)


def run_to_end(program, files_content, media, extra_env, timeout=60):
    """Runs the program in a folder whose files/ holds files_content (a dict
    of name to text) and copies of the media files (full paths); returns its
    exit code and output."""
    with tempfile.TemporaryDirectory(prefix="morvix-ends-") as folder:
        os.mkdir(os.path.join(folder, "files"))
        for path in media:
            shutil.copy(path, os.path.join(folder, "files"))
        for name, text in files_content.items():
            with open(os.path.join(folder, "files", name), "w") as f:
                f.write(text)
        env = dict(os.environ)
        env.update(extra_env)
        try:
            result = subprocess.run([program, "-w800x600"], cwd=folder, env=env,
                                    capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")
        return result.returncode, result.stdout + result.stderr


def scenario_ends(program, files):
    one_shape = "OBJECT\tplayer1\nPOLY\nVERT\t0\t0\nVERT\t4\t4\nEND\nEND\n"
    title = os.path.join(files, "morvix.png")
    pictures = [title, os.path.join(files, "gameover.png")]
    cases = [
        ("no OpenGL surface", {}, pictures, {"SDL_VIDEODRIVER": "dummy"},
         "Fehler beim Umschalten der Aufl\u00f6sung 800*600:"),
        ("no title image", {}, [], {}, "***** Datei nicht gefunden: files/morvix.png\n"),
        ("no game-over image", {}, [title], {}, "***** Datei nicht gefunden: files/gameover.png\n"),
        ("no shapes file", {}, pictures, {}, "***** Shapefile not found\n"),
        ("a shape missing", {"shapes.vsh": one_shape}, pictures, {}, "***** Shape not found:player2\n"),
    ]
    for name, content, media, env, message in cases:
        code, output = run_to_end(program, content, media, env)
        if code != 0 or message not in output:
            raise Failure("%s: exit code %d, output %r" % (name, code, output))
        if "***** Could not open files/sounds/explosion1.wav:" not in output:
            raise Failure("%s: no message for the missing sounds: %r" % (name, output))


def main():
    if len(sys.argv) in (3, 4) and sys.argv[1] == "ends":
        if len(sys.argv) == 4:
            files = sys.argv[3]
        else:
            files = os.path.join(os.environ.get("MORVIX_BINARY_DIR", "."), "files")
        try:
            scenario_ends(os.path.abspath(sys.argv[2]), os.path.abspath(files))
        except Failure as failure:
            print("FAILED: %s" % failure)
            return 1
        print("ends passed")
        return 0
    if len(sys.argv) != 4 or sys.argv[1] not in ("record", "keep"):
        print(__doc__)
        return 2
    scenario, program, files = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    start = time.time()
    with tempfile.TemporaryDirectory(prefix="morvix-player-") as folder:
        if scenario == "keep":
            with open(os.path.join(folder, "hiscore.txt"), "wb") as f:
                f.write(STORED)
        game = Game(program, files, folder)
        try:
            game.find_window()
            if scenario == "record":
                scenario_record(game)
            else:
                scenario_keep(game)
        except Failure as failure:
            name = os.path.abspath("player-%s-failure.png" % scenario)
            game.save_failure(name)
            game.stop()
            print("FAILED: %s (screenshot %s)" % (failure, name))
            with open(os.path.join(folder, "stdout.txt")) as f:
                print("morvix said:\n" + f.read())
            return 1
        game.stop()
    print("%s passed in %.1f s" % (scenario, time.time() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
