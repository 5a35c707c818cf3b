#!/usr/bin/python3
"""Runs the Orca screen reader against the program and checks what it says, as a blind user
hears it, driving the program from the keyboard alone: past the banner, a list of 500 values
made with Return on the button, the list and its values read, the list's context menu opened
three times, the histogram's figures read line by line, the command copied and the list saved.

Usage: orca_speech.py [--record] PROJECT1_BINARY OUTPUT_FOLDER
With --record (or KALVETRA_ORCA_RECORD=1) it checks nothing: it prints what Orca said at each
step, and where a key does nothing it tries the older way (Space on a button, the Menu key,
alt+F4), so that a build without those keys can be heard too.
Exit status: 0 when every check passes, 1 when one fails, 77 when a tool it needs is missing (1
with KALVETRA_REQUIRE_X_TESTS=1, as the test command runs it).

Everything runs on a private desktop: Xvfb with openbox, a session bus and an accessibility bus
of its own, its own home and XDG folders, Russian, and speech-dispatcher writing to libao's null
driver, so nothing is played. What Orca says is read from its debug file, one line
"SPEECH OUTPUT: '…'" for each utterance. Every wait is for an utterance, a window, a file or
for Orca to be done with the last key (its debug file no longer growing, as a listener waits for
the speech to end), with a deadline only for what never comes.
"""

import os
import re
import shutil
import signal
import sys
import time

# The helper modules are imported from the source folder, which must stay clean.
sys.dont_write_bytecode = True

from missing_tool import missing

try:
    import e2e_session
except ImportError as error:
    missing("orca speech", f"the Python module {error.name}")

from e2e_session import MAIN_CAPTION, START_TIMEOUT

ORCA = "/usr/bin/orca"
SPEECH_DISPATCHER_CONFIG = "/etc/speech-dispatcher"
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launcher.py")
RECORD_VARIABLE = "KALVETRA_ORCA_RECORD"

# The longest wait for something Orca should say, the banner's five seconds aside.
STEP_TIMEOUT = 20.0
# In record mode a step also ends once Orca has been silent this long after the last key.
QUIET = 3.0
# Orca is done with what it heard once its debug file has not grown for this long; a key waits
# for that, as a listener waits for the speech to end, at most SETTLE_TIMEOUT.
SETTLE = 0.25
SETTLE_TIMEOUT = 5.0
# The banner shows its continue button after 5 s.
BANNER_TIMEOUT = START_TIMEOUT + 10.0
# Down presses, at most, to walk a context menu (Qt's own items, then the list's).
MENU_LENGTH = 16
COUNT = 500
HISTOGRAM_CAPTION = "Гистограмма"
LIST_NAME = "Список значений"
FIGURES_NAME = "Показатели списка"
LIST_ITEMS = ("Гистограмма…", "Сохранить список…", "Копировать команду")
SAVED_NAME = "normal.txt"
NUMBER = re.compile(r"-?[0-9]+,[0-9]+")
FIGURE_LABELS = ("n = ", "пропущено строк:", "среднее:", "стандартное отклонение:", "минимум:",
                 "максимум:", "D = ", "p = ")

SPEECH_DISPATCHER_SETTINGS = """
AudioOutputMethod "libao"
DefaultModule espeak-ng
DefaultLanguage "ru"
"""

# One utterance in Orca's debug file: a timestamp, the text in quotes (later lines of a text
# indented by 18 spaces), then the voice. A key Orca echoes, or a character it speaks alone, has
# a space before the voice; other speech has none.
RECORD_START = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '")
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(?P<text>.*?)'(?P<tail> \{| voice=[\w-]+\{|\{)",
                       re.DOTALL)
CONTINUATION = " " * 18


class Utterance:
    def __init__(self, text, echo):
        self.text = text
        self.echo = echo

    def __str__(self):
        return f"'{self.text}'" + (" (echo)" if self.echo else "")


class SpeechLog:
    """What Orca has said so far, read from its debug file as Orca writes it."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""
        self.pending = None
        self.utterances = []
        self.grown = time.monotonic()

    def read(self):
        try:
            with open(self.path, "rb") as file:
                file.seek(self.offset)
                data = file.read()
        except FileNotFoundError:
            return
        if data:
            self.grown = time.monotonic()
        self.offset += len(data)
        lines = (self.partial + data).split(b"\n")
        self.partial = lines.pop()
        for raw in lines:
            line = raw.decode("utf-8", errors="replace")
            if self.pending is not None and line.startswith(CONTINUATION):
                self.pending += "\n" + line[len(CONTINUATION):]
            elif RECORD_START.match(line):
                self.pending = line
            else:
                self.pending = None
                continue
            match = UTTERANCE.search(self.pending)
            if match:
                self.utterances.append(Utterance(match["text"], match["tail"] == " {"))
                self.pending = None

    def mark(self):
        self.read()
        return len(self.utterances)

    def idle(self):
        """Seconds since Orca last wrote to its debug file."""
        self.read()
        return time.monotonic() - self.grown

    def since(self, mark):
        self.read()
        return self.utterances[mark:]


class Listener:
    """Keys to the program, and what Orca says after them, step by step."""

    def __init__(self, session, speech, record):
        self.session = session
        self.speech = speech
        self.record = record
        self.verdicts = e2e_session.Verdicts()
        self.steps = []
        # The keys pressed, each with the number of utterances heard before it.
        self.keys = []
        self.last_key = time.monotonic()

    # ---- steps and keys
    def step(self, title):
        print(f"orca speech: step {len(self.steps) + 1}: {title}", flush=True)
        self.steps.append((title, self.speech.mark()))

    def settle(self):
        """Waits for Orca to finish with what it is presenting, so that what it says next
        answers the next key and not the one before."""
        self.session.wait_until(lambda: self.speech.idle() >= SETTLE, SETTLE_TIMEOUT)

    def key(self, *keys):
        """Presses keys once Orca has settled: the mark of what it says from then on."""
        return self.press(["key", *keys], " ".join(keys))

    def type(self, text):
        return self.press(["type", "--delay", "50", text], f"typed {text}")

    def press(self, arguments, shown):
        self.settle()
        mark = self.speech.mark()
        self.keys.append((mark, shown))
        self.session.xdotool(*arguments)
        self.last_key = time.monotonic()
        return mark

    def mark(self):
        return self.speech.mark()

    def wait(self, wanted, since, timeout=STEP_TIMEOUT, quiet=True):
        """The first utterance after `since` (not an echoed key) for which wanted(text) holds.
        In record mode a quiet wait also ends once Orca has been silent for a while after the
        last key: what an older build does not say may never come."""
        deadline = time.monotonic() + timeout
        seen = since
        last_heard = self.last_key
        while True:
            heard = self.speech.since(since)
            for utterance in heard:
                if not utterance.echo and wanted(utterance.text):
                    return utterance
            if since + len(heard) != seen:
                seen = since + len(heard)
                last_heard = time.monotonic()
            now = time.monotonic()
            if now >= deadline or (quiet and self.record and now - last_heard >= QUIET):
                return None
            time.sleep(0.05)

    def wait_text(self, text, since, timeout=STEP_TIMEOUT, quiet=True):
        return self.wait(lambda said: text in said, since, timeout, quiet)

    def check(self, ok, text):
        if self.record:
            print(f"{'heard' if ok else 'NOT HEARD'}: {text}", flush=True)
        elif ok:
            self.verdicts.succeed(text)
        else:
            self.verdicts.fail(text)
        return ok

    def transcript(self):
        """What Orca said in each step, with the keys pressed between."""
        lines = []
        ends = [mark for _, mark in self.steps[1:]] + [self.speech.mark() + 1]
        keys = list(self.keys)
        for number, ((title, start), end) in enumerate(zip(self.steps, ends), 1):
            lines.append(f"step {number}: {title}")
            for index in range(start, end):
                while keys and keys[0][0] <= index:
                    lines.append(f"  [{keys.pop(0)[1]}]")
                if index < len(self.speech.utterances):
                    lines.append(f"  {self.speech.utterances[index]}")
        return "\n".join(lines) + "\n"


def spoken(utterance):
    return "nothing" if utterance is None else f"'{utterance.text}'"


def one_line(text):
    return "\n" not in text.strip() and sum(label in text for label in FIGURE_LABELS) <= 1


class Scenario:
    def __init__(self, listener):
        self.ear = listener
        self.session = listener.session
        # How many Up presses reach each of the list's items in its context menu, as first
        # heard; record mode picks an item by it where the menu says nothing.
        self.places_from_end = {}

    # ---- the banner and the main window
    def start_program(self):
        mark = self.ear.mark()
        self.program = self.session.start_program("program", {
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        })
        heard = self.ear.wait_text("далее", mark, BANNER_TIMEOUT, quiet=False)
        return self.ear.check(heard is not None,
                              f"the banner's continue button is spoken when it takes the focus "
                              f"after 5 s ({spoken(heard)})")

    def to_main_window(self):
        mark = self.ear.key("space")
        caption = self.ear.wait_text(MAIN_CAPTION, mark, quiet=False)
        if caption is not None:
            # The focused count field is spoken after the window.
            self.ear.wait(lambda text: True, self.ear.speech.utterances.index(caption) + 1)
        return self.ear.check(caption is not None,
                              f"Space on 'далее' opens the main window, which is spoken "
                              f"({spoken(caption)})")

    def list_values(self):
        self.ear.type(str(COUNT))
        mark = self.ear.key("Tab")
        button = self.ear.wait_text("вывести нормальное распределение", mark)
        self.ear.check(button is not None,
                       f"Tab from the count field reaches the generate button ({spoken(button)})")
        mark = self.ear.key("Return")
        told = self.ear.wait_text(f"выведено {COUNT} значений", mark)
        if told is None and self.ear.record:
            print("orca speech: Return said nothing; Space on the button instead", flush=True)
            mark = self.ear.key("space")
            told = self.ear.wait_text(f"выведено {COUNT} значений", mark)
        self.ear.check(told is not None,
                       f"Return on the generate button lists the values and Orca says "
                       f"'выведено {COUNT} значений' ({spoken(told)})")

    # ---- the list
    def read_list(self):
        mark = self.ear.key("Tab")
        focused = self.ear.wait_text(LIST_NAME, mark)
        self.ear.check(focused is not None, f"Tab reaches the list ({spoken(focused)})")
        start = mark if focused is None else self.ear.speech.utterances.index(focused)
        described = self.ear.wait(
            lambda text: f"{COUNT} значений" in text and "выведено" not in text, start)
        self.ear.check(described is not None,
                       f"the list's description '{COUNT} значений' is spoken with its focus "
                       f"({spoken(described)})")
        # The caret rests on the empty line after the last value; from the first line, Down
        # reaches the second.
        mark = self.ear.key("ctrl+Home", "Down")
        line = self.ear.wait(lambda text: NUMBER.fullmatch(text.strip().rstrip(".")), mark)
        self.ear.check(line is not None,
                       f"Down in the list speaks the next value, a number with a decimal comma "
                       f"({spoken(line)})")

    def open_menu(self):
        """Opens the list's context menu from the keyboard: whether it opened."""
        self.ear.key("shift+F10")
        opened = self.session.wait_until(self.session.popup_shown, STEP_TIMEOUT / 4)
        if not opened and self.ear.record:
            print("orca speech: shift+F10 opened no menu; the Menu key instead", flush=True)
            self.ear.key("Menu")
            opened = self.session.wait_until(self.session.popup_shown, STEP_TIMEOUT / 4)
        return opened

    def close_menu(self):
        mark = self.ear.key("Escape")
        self.session.wait_until(lambda: not self.session.popup_shown(), STEP_TIMEOUT)
        # The focus is back in the list once Orca names it.
        self.ear.wait_text(LIST_NAME, mark)

    def next_item(self, key="Down"):
        """A key in an open menu: what Orca says for the item it lands on, or None."""
        mark = self.ear.key(key)
        return self.ear.wait(lambda text: True, mark,
                             STEP_TIMEOUT / 4 if self.ear.record else STEP_TIMEOUT / 2)

    def walk(self, until=lambda text: False):
        """Down through the open menu, item by item, until an item for which until(text) holds
        (then the walk stops on it) or back at the first: what Orca said at each press (None
        for silence). A silent item ends the walk, in record mode only two in a row."""
        items = []
        for _ in range(MENU_LENGTH):
            item = self.next_item()
            items.append(None if item is None else item.text)
            if item is None:
                if not self.ear.record or items[-2:] == [None, None]:
                    break
                continue
            if until(item.text) or items.count(item.text) > 1:
                break
        return items

    def walk_menu(self, opening):
        """Opens the context menu and walks it round: its items must each be spoken."""
        opened = self.open_menu()
        self.ear.check(opened, f"shift+F10 in the list opens its context menu ({opening})")
        if not opened:
            return False
        items = self.walk()
        if items and items[-1] is not None and items.count(items[-1]) > 1:
            # Round once: where each of the list's items is, counted back from the end.
            loop = items[:-1]
            for name in LIST_ITEMS:
                for index, text in enumerate(loop):
                    if name in text:
                        self.places_from_end.setdefault(name, len(loop) - index)
        said = ", ".join("(silence)" if item is None else f"'{item}'" for item in items)
        for name in LIST_ITEMS:
            self.ear.check(any(name in item for item in items if item),
                           f"'{name}' is spoken as Down reaches it in the menu ({opening}; "
                           f"Down by Down: {said})")
        self.close_menu()
        return True

    def choose(self, name):
        """Picks an item of the list's context menu as a blind user does, by Down until Orca
        says it and then Return: whether it was heard. In record mode an item not heard is
        picked from the end of the menu, where the first round found it."""
        if not self.open_menu():
            self.ear.check(False, f"shift+F10 opens the context menu to choose '{name}'")
            return False
        items = self.walk(lambda text: name in text)
        if items and items[-1] is not None and name in items[-1]:
            self.ear.key("Return")
            return True
        self.ear.check(False, f"'{name}' is spoken as Down reaches it in the menu")
        self.close_menu()
        if self.ear.record and name in self.places_from_end and self.open_menu():
            print(f"orca speech: '{name}' chosen unheard, by its place from the menu's end",
                  flush=True)
            for _ in range(self.places_from_end[name]):
                self.next_item("Up")
            self.ear.key("Return")
        return False

    # ---- the histogram
    def read_figures(self):
        """Opens the histogram from the list's menu and reads its figures: whether the window
        opened."""
        mark = self.ear.mark()
        heard = self.choose(LIST_ITEMS[0])
        window = None

        def shown():
            nonlocal window
            window = self.session.visible_window(HISTOGRAM_CAPTION)
            return window is not None

        self.session.wait_until(shown, STEP_TIMEOUT if heard or self.ear.record else 0)
        self.ear.check(window is not None, f"'{LIST_ITEMS[0]}' opens the histogram window")
        if window is None:
            return False
        caption = self.ear.wait_text(HISTOGRAM_CAPTION, mark)
        focus = self.ear.mark() if caption is None else \
            self.ear.speech.utterances.index(caption)
        figures = self.ear.wait_text(FIGURES_NAME, focus, STEP_TIMEOUT / 4)
        for _ in range(3):
            if figures is not None:
                break
            focus = self.ear.key("Tab")
            figures = self.ear.wait_text(FIGURES_NAME, focus, STEP_TIMEOUT / 2)
        self.ear.check(figures is not None,
                       f"Tab reaches the histogram's figures ({spoken(figures)})")
        if figures is None:
            return True
        first = self.ear.wait(lambda text: text.strip().startswith(f"n = {COUNT}")
                              or f"\nn = {COUNT}" in text or f" n = {COUNT}" in text, focus)
        self.ear.check(first is not None and "пропущено" not in first.text,
                       f"the figures' first line 'n = {COUNT}' is spoken alone with their focus "
                       f"({spoken(first)})")
        for label, value in (("пропущено строк:", " 0"), ("среднее:", " ")):
            mark = self.ear.key("Down")
            line = self.ear.wait(lambda text: True, mark)
            self.ear.check(line is not None and line.text.strip().startswith(label + value)
                           and one_line(line.text),
                           f"Down speaks the next figure alone, '{label}{value}…' "
                           f"({spoken(line)})")
        return True

    def close_histogram(self):
        mark = self.ear.key("Escape")
        gone = self.session.wait_until(
            lambda: self.session.visible_window(HISTOGRAM_CAPTION) is None,
            STEP_TIMEOUT / 4 if self.ear.record else STEP_TIMEOUT)
        self.ear.check(gone, "Escape closes the histogram window")
        if not gone and self.ear.record:
            print("orca speech: Escape left the histogram open; alt+F4 instead", flush=True)
            mark = self.ear.key("alt+F4")
            self.session.wait_until(
                lambda: self.session.visible_window(HISTOGRAM_CAPTION) is None, STEP_TIMEOUT)
        back = self.ear.wait_text(LIST_NAME, mark)
        self.ear.check(back is not None, f"the list has the focus again ({spoken(back)})")

    # ---- the command and the file
    def copy_command(self):
        mark = self.ear.mark()
        self.choose(LIST_ITEMS[2])
        told = self.ear.wait_text("команда скопирована", mark)
        self.ear.check(told is not None, f"'{LIST_ITEMS[2]}' is answered with 'команда "
                                         f"скопирована' ({spoken(told)})")

    def save_list(self):
        path = os.path.join(self.session.home, SAVED_NAME)
        mark = self.ear.mark()
        self.choose(LIST_ITEMS[1])
        dialog = self.ear.wait_text(SAVED_NAME, mark)
        self.ear.check(dialog is not None,
                       f"the save dialog speaks the file name it offers ({spoken(dialog)})")
        mark = self.ear.key("Return")
        told = self.ear.wait_text(f"список сохранён: {SAVED_NAME}", mark)
        self.ear.check(told is not None, f"Return in the save dialog saves, and Orca says "
                                         f"'список сохранён: {SAVED_NAME}' ({spoken(told)})")

        def written():
            try:
                with open(path, encoding="utf-8") as file:
                    return len(file.read().splitlines()) == COUNT
            except OSError:
                return False

        self.session.wait_until(written, STEP_TIMEOUT / 4)
        self.ear.check(written(), f"the file {SAVED_NAME} in the home folder holds the {COUNT} "
                                  "values")


def prepare_speech(session):
    """speech-dispatcher, as Orca starts it, speaks Russian through espeak-ng into libao's null
    driver: nothing is played, and there need be no sound card."""
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
    shutil.copytree(SPEECH_DISPATCHER_CONFIG, config)
    with open(os.path.join(config, "speechd.conf"), "a") as file:
        file.write(SPEECH_DISPATCHER_SETTINGS)
    with open(os.path.join(session.home, ".libao"), "w") as file:
        file.write("default_driver=null\n")


def start_orca(session, debug_file):
    """Orca with its default settings (an empty settings folder), started as a desktop starts
    it; it is up once it has said its first words."""
    settings = os.path.join(session.work, "orca-settings")
    os.mkdir(settings)
    if os.path.exists(debug_file):
        os.remove(debug_file)
    session.logs.append("orca")
    # Orca ignores SIGTERM while idle.
    orca = session.spawn([sys.executable, LAUNCHER, ORCA, "-u", settings,
                          f"--debug-file={debug_file}"], "orca.log", stop_signal=signal.SIGKILL)
    speech = SpeechLog(debug_file)
    session.wait_until(lambda: speech.mark() > 0 or orca.poll() is not None, START_TIMEOUT, 0.1)
    return speech if speech.utterances else None


def main(argv):
    arguments = argv[1:]
    record = os.environ.get(RECORD_VARIABLE) == "1"
    if arguments[:1] == ["--record"]:
        record = True
        arguments = arguments[1:]
    if len(arguments) != 2:
        print(f"usage: {argv[0]} [--record] PROJECT1_BINARY OUTPUT_FOLDER", file=sys.stderr)
        return 2
    for path, package in ((ORCA, "orca"), (SPEECH_DISPATCHER_CONFIG, "speech-dispatcher"),
                          (ESPEAK_MODULE, "speech-dispatcher-espeak-ng")):
        if not os.path.exists(path):
            missing("orca speech", f"{package} ({path})")
    if shutil.which("espeak-ng") is None:
        missing("orca speech", "espeak-ng")
    program, output = arguments
    started = time.monotonic()
    with e2e_session.Session(program, output, tools=("xdotool",), private_desktop=True) as session:
        prepare_speech(session)
        debug_file = os.path.join(output, "orca-debug.log")
        speech = start_orca(session, debug_file)
        if speech is None:
            print("orca speech: FAIL, Orca said nothing within "
                  f"{START_TIMEOUT:.0f} s of starting", flush=True)
            session.show_log("orca")
            return 1
        ear = Listener(session, speech, record)
        scenario = Scenario(ear)
        ear.step("the banner, then the main window; 500 values listed with Return")
        if scenario.start_program() and scenario.to_main_window():
            scenario.list_values()
            ear.step("the list: its name and description, a value read with Down")
            scenario.read_list()
            ear.step("the list's context menu, opened three times")
            opened = [scenario.walk_menu(opening)
                      for opening in ("first opening", "second opening", "third opening")]
            if any(opened):
                ear.step("the histogram's figures read line by line; Escape closes it")
                if scenario.read_figures():
                    scenario.close_histogram()
                ear.step("the command copied from the context menu")
                scenario.copy_command()
                ear.step("the list saved from the context menu")
                scenario.save_list()
            else:
                ear.check(False, "the histogram, the copied command and the saved list are "
                                 "reached through the context menu, which did not open")
        transcript = ear.transcript()
        print("orca speech: what Orca said, step by step:")
        print(transcript, end="")
        session.write_text("orca-speech.txt", transcript)
        print(f"orca speech: {time.monotonic() - started:.1f} s; Orca's debug file: {debug_file}")
        if record:
            return 0
        return ear.verdicts.summary(session)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
