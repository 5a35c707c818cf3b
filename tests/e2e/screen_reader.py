#!/usr/bin/python3
"""Reads the program through the accessibility bus, as a screen reader does, on a private X
server and a private D-Bus session: the windows, the link on each, the pictures, the bar and
the list, by role and name. It presses the link through its action, with a stand-in for the
desktop's xdg-open that records the address it is given, and walks the program from the banner
to the main window and out through actions alone. On the way it listens to the events a screen
reader speaks from, with keys typed as a user types them: the notification a press shows, the
focus the list's menu items take each time the menu opens, Enter on a button and in the count
field, Shift+F10, and Escape in the histogram window. Prints the tree it read.

Usage: screen_reader.py [--wayland] PROJECT1_BINARY OUTPUT_FOLDER
With --wayland the program runs under weston (e2e_session.WaylandSession) and is read the same way.
Exit status: 0 when every check passes, 1 when one fails, 77 when a tool it needs is missing (1
with KALVETRA_REQUIRE_X_TESTS=1, as the test command runs it).
"""

import os
import shutil
import subprocess
import sys

# The helper modules are imported from the source folder, which must stay clean.
sys.dont_write_bytecode = True

from missing_tool import missing

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# A screen reader talks to the program over a session bus; this test brings its own.
if "KALVETRA_PRIVATE_BUS" not in os.environ:
    for tool in ("dbus-run-session", "Xvfb"):
        if shutil.which(tool) is None:
            missing("screen reader", tool)
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing("screen reader", f"at-spi2-core ({BUS_LAUNCHER})")
    os.environ["KALVETRA_PRIVATE_BUS"] = "1"
    sys.exit(subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv]))

try:
    import pyatspi
    import e2e_session
except ImportError as error:
    missing("screen reader", f"the Python module {error.name}")

from urllib.parse import urlsplit

from gi.repository import GLib

from e2e_session import BANNER_CAPTION, MAIN_CAPTION, START_TIMEOUT

TIMEOUT = 10.0
BANNER_MESSAGE = ("Здесь свободное место", "для вашего баннера", "Ждём ваших предложений")
WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW)

XDG_OPEN = """#!/bin/sh
# Stands in for the desktop: records what the program asked it to open.
printf '%s\\n' "$*" >> "$KALVETRA_OPENED"
"""


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name=None):
    for child in descendants(node):
        if child.getRole() == role and (name is None or child.name == name):
            return child
    return None


def press(node, action_name):
    actions = node.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == action_name:
            return actions.doAction(index)
    return False


def action_names(node):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(index) for index in range(actions.nActions)]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def has_cyrillic(text):
    return any("а" <= letter.lower() <= "я" or letter in "ёЁ" for letter in text)


def tree_lines(node, depth=0):
    lines = [f"{'  ' * depth}[{node.getRoleName()}] {node.name!r}"
             + (f" — {node.description!r}" if node.description else "")]
    for child in node:
        if child is not None:
            lines.extend(tree_lines(child, depth + 1))
    return lines


class Events:
    """What the program told the bus: objects shown and focus taken, as (role, name) pairs in
    the order they came."""

    def __init__(self):
        self.shown = []
        self.focused = []
        pyatspi.Registry.registerEventListener(
            self.heard, "object:state-changed:showing", "object:state-changed:focused")

    def heard(self, event):
        if not event.detail1:
            return
        try:
            what = (event.source.getRole(), event.source.name)
        except Exception:  # the object went away before it was read
            return
        (self.focused if event.type.endswith("focused") else self.shown).append(what)

    def wait(self, condition, timeout=TIMEOUT):
        """Dispatches the bus's events until condition() holds or timeout seconds pass."""
        context = GLib.MainContext.default()

        def dispatched():
            while context.iteration(False):
                pass
            return condition()

        return e2e_session.wait_until(dispatched, timeout, 0.02)

    def notifications(self):
        return [name for role, name in self.shown if role == pyatspi.ROLE_NOTIFICATION]

    def focused_items(self):
        return [name for role, name in self.focused if role == pyatspi.ROLE_MENU_ITEM]


class ScreenReader:
    def __init__(self, session, output):
        self.session = session
        self.output = output
        self.opened_file = os.path.join(session.work, "opened")
        self.opened_before = []
        self.tree = []
        self.events = Events()

    # ---- the program and its windows
    def start(self):
        bin_folder = os.path.join(self.session.work, "bin")
        os.mkdir(bin_folder)
        with open(os.path.join(bin_folder, "xdg-open"), "w") as script:
            script.write(XDG_OPEN)
        os.chmod(os.path.join(bin_folder, "xdg-open"), 0o755)
        self.program = self.session.start_program("program", {
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "KALVETRA_OPENED": self.opened_file,
            "PATH": bin_folder + os.pathsep + os.environ["PATH"],
        })
        self.application = None

        def registered():
            for application in pyatspi.Registry.getDesktop(0):
                if application is not None and application.get_process_id() == self.program.pid:
                    self.application = application
                    return True
            return self.program.poll() is not None

        e2e_session.wait_until(registered, START_TIMEOUT, 0.1)
        return self.application is not None

    def window(self, caption):
        found = None

        def shown():
            nonlocal found
            for child in self.application:
                if child is not None and child.name == caption and showing(child):
                    found = child
                    return True
            return False

        e2e_session.wait_until(shown, TIMEOUT, 0.1)
        return found

    def remember_tree(self, window):
        self.tree.extend(tree_lines(window))

    # ---- checks
    def check_window(self, caption):
        window = self.window(caption)
        ok = window is not None and window.getRole() in WINDOW_ROLES
        role = window.getRoleName() if window is not None else "not found"
        return ok, f"the window '{caption}' is a window named by its caption (role: {role})"

    def check_link(self, caption):
        window = self.window(caption)
        link = find(window, pyatspi.ROLE_LINK) if window is not None else None
        if link is None:
            return False, f"the site link on '{caption}' has the link role (none found)"
        address = urlsplit(link.description)
        ok = (address.scheme == "http" and address.hostname == link.name
              and "Press" in action_names(link)
              and link.getState().contains(pyatspi.STATE_FOCUSABLE))
        return ok, (f"the site link on '{caption}' is a link named by its caption "
                    f"({link.name!r}), described by the address ({link.description!r}), with a "
                    "press action, focusable")

    def check_link_action(self, caption):
        window = self.window(caption)
        link = find(window, pyatspi.ROLE_LINK) if window is not None else None
        if link is None:
            return False, f"pressing the link on '{caption}' opens its address (no link)"
        press(link, "Press")
        expected = self.opened_before + [link.description]
        e2e_session.wait_until(lambda: self.opened() == expected, TIMEOUT)
        received = self.opened()
        self.opened_before = received
        return (received == expected,
                f"pressing the link on '{caption}' through its action hands "
                f"{link.description!r} to xdg-open (it received {received})")

    def opened(self):
        try:
            with open(self.opened_file) as file:
                return file.read().splitlines()
        except FileNotFoundError:
            return []

    def check_pictures(self):
        window = self.window(BANNER_CAPTION)
        pictures = [node for node in descendants(window) if node.getRole() == pyatspi.ROLE_IMAGE]
        texts = " ".join(picture.description for picture in pictures)
        ok = (len(pictures) == 4
              and all(picture.name and has_cyrillic(picture.description) for picture in pictures)
              and all(phrase in texts for phrase in BANNER_MESSAGE))
        return ok, ("the header and the three slides are pictures with names and Russian "
                    f"descriptions that carry the banner's message ({len(pictures)} pictures)")

    def check_progress_bar(self):
        bar = find(self.window(BANNER_CAPTION), pyatspi.ROLE_PROGRESS_BAR)
        ok = bar is not None and bool(bar.name)
        return ok, f"the progress bar has a name ({bar.name if bar else 'no bar'!r})"

    def continue_to_main_window(self):
        """Waits for the continue button, presses it through its action."""
        banner = self.window(BANNER_CAPTION)
        self.remember_tree(banner)
        button = find(banner, pyatspi.ROLE_PUSH_BUTTON, "далее")
        e2e_session.wait_until(lambda: button is not None and showing(button), TIMEOUT, 0.1)
        if button is not None:
            press(button, "Press")
        main = self.window(MAIN_CAPTION)
        if main is not None:
            self.remember_tree(main)
        return main is not None

    def check_list_name_steady(self):
        """Types a count into the count field and presses the generate button, both through the
        bus; the list's name stays while its lines come in."""
        main = self.window(MAIN_CAPTION)
        fields = [node for node in descendants(main) if node.getRole() == pyatspi.ROLE_TEXT]
        count = next((node for node in fields if node.name == "n"), None)
        memo = next((node for node in fields if node.name != "n"), None)
        if count is None or memo is None:
            return False, "the list has a name that stays while values are added (no list)"
        name = memo.name
        count.queryEditableText().setTextContents("25")
        press(find(main, pyatspi.ROLE_PUSH_BUTTON, "вывести нормальное распределение"), "Press")

        def listed():
            return len(memo.queryText().getText(0, -1).splitlines()) == 25

        e2e_session.wait_until(listed, TIMEOUT, 0.1)
        ok = bool(name) and listed() and memo.name == name
        return ok, (f"the list has a name that stays while values are added ({name!r}, then "
                    f"{memo.name!r} with 25 lines)")

    # ---- heard from events, with keys typed on the keyboard
    def focus(self, node):
        node.queryComponent().grabFocus()
        return self.events.wait(lambda: node.getState().contains(pyatspi.STATE_FOCUSED))

    def lines(self, memo):
        return len(memo.queryText().getText(0, -1).splitlines())

    def check_enter_and_notification(self):
        """Enter in the count field lists nothing; Enter on the focused generate button lists the
        values, and a notification named with the result shows."""
        main = self.window(MAIN_CAPTION)
        fields = [node for node in descendants(main) if node.getRole() == pyatspi.ROLE_TEXT]
        count = next((node for node in fields if node.name == "n"), None)
        memo = next((node for node in fields if node.name != "n"), None)
        button = find(main, pyatspi.ROLE_PUSH_BUTTON, "вывести нормальное распределение")
        if None in (count, memo, button):
            return False, "Enter presses the focused button (controls not found)"
        start = len(self.events.notifications())
        count.queryEditableText().setTextContents("7")
        self.focus(count)
        # The 0 typed after Return shows that Return reached the program while the count field
        # had the focus: keys and the bus's requests travel apart.
        self.session.xdotool("key", "Return", "0")
        typed = self.events.wait(lambda: count.queryText().getText(0, -1) == "70")
        self.focus(button)
        self.session.xdotool("key", "Return")
        told = "выведено 70 значений"
        self.events.wait(
            lambda: told in self.events.notifications()[start:] and self.lines(memo) == 70)
        heard = self.events.notifications()[start:]
        ok = typed and heard == [told] and self.lines(memo) == 70
        return ok, (f"Enter in the count field lists nothing, Enter on the focused button lists 70 "
                    f"values, and one notification shows, named {told!r} (heard {heard}, "
                    f"{self.lines(memo)} lines)")

    def check_menu_reads_every_time(self):
        """Shift+F10 in the list opens its menu; the list's own items take the focus as the
        arrow keys reach them, the second and third time as the first."""
        main = self.window(MAIN_CAPTION)
        memo = next((node for node in descendants(main)
                     if node.getRole() == pyatspi.ROLE_TEXT and node.name != "n"), None)
        if memo is None or not self.focus(memo):
            return False, "the list's menu reads every time (the list takes no focus)"
        items = ["Копировать команду", "Гистограмма…", "Сохранить список…"]
        heard = []
        for _ in range(3):
            before = len(self.events.focused_items())
            self.session.press_chord("shift+F10")
            for _ in items:
                self.session.xdotool("key", "Up")
            self.events.wait(lambda: self.events.focused_items()[before:] == items)
            heard.append(self.events.focused_items()[before:])
            self.session.xdotool("key", "Escape")
            self.events.wait(lambda: memo.getState().contains(pyatspi.STATE_FOCUSED))
        ok = heard == [items] * 3
        return ok, (f"Shift+F10 opens the list's menu, and its items take the focus each of "
                    f"three times ({heard})")

    def check_escape_closes_histogram(self):
        main = self.window(MAIN_CAPTION)
        memo = next((node for node in descendants(main)
                     if node.getRole() == pyatspi.ROLE_TEXT and node.name != "n"), None)
        self.focus(memo)
        self.session.press_chord("shift+F10")
        self.session.xdotool("key", "Up", "Up", "Return")
        histogram = self.window("Гистограмма")
        if histogram is None:
            return False, "Escape closes the histogram window (it did not open)"
        self.remember_tree(histogram)
        self.events.wait(lambda: histogram.getState().contains(pyatspi.STATE_ACTIVE))
        self.session.xdotool("key", "Escape")
        closed = self.events.wait(lambda: not showing(histogram))
        return closed, "Escape closes the histogram window"

    def check_no_invalid_objects(self):
        """Qt warns when it is asked for an object that no longer stands for a live one, which a
        screen reader then cannot read."""
        with open(os.path.join(self.session.work, "program.log"), errors="replace") as log:
            warnings = [line.strip() for line in log if "Accessible invalid" in line]
        return not warnings, f"no 'Accessible invalid' warning in the program's output {warnings[:3]}"

    def check_exit(self):
        main = self.window(MAIN_CAPTION)
        press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Выход"), "Press")
        status = self.session.wait_exit(self.program, 20.0)
        return status == 0, f"pressing 'Выход' through its action ends the program ({status})"


def main(argv):
    # --wayland: the same reading with the program under weston, through Qt's Wayland platform.
    wayland = len(argv) > 1 and argv[1] == "--wayland"
    if wayland:
        argv = argv[:1] + argv[2:]
    if len(argv) != 3:
        print(f"usage: {argv[0]} [--wayland] PROJECT1_BINARY OUTPUT_FOLDER", file=sys.stderr)
        return 2
    session = (e2e_session.WaylandSession(argv[1], argv[2], session_bus=True) if wayland else
               e2e_session.Session(argv[1], argv[2], session_bus=True, tools=("xdotool",)))
    with session:
        verdicts = e2e_session.Verdicts()
        reader = ScreenReader(session, argv[2])
        if not reader.start():
            verdicts.fail("the program appears on the accessibility bus")
            return verdicts.summary(session)
        for check in (lambda: reader.check_window(BANNER_CAPTION),
                      lambda: reader.check_link(BANNER_CAPTION),
                      lambda: reader.check_link_action(BANNER_CAPTION),
                      reader.check_pictures, reader.check_progress_bar):
            verdicts.judge(check)
        if reader.continue_to_main_window():
            verdicts.succeed("the continue button's action shows the main window")
            for check in (lambda: reader.check_window(MAIN_CAPTION),
                          lambda: reader.check_link(MAIN_CAPTION),
                          lambda: reader.check_link_action(MAIN_CAPTION),
                          reader.check_list_name_steady, reader.check_enter_and_notification,
                          reader.check_menu_reads_every_time,
                          reader.check_escape_closes_histogram, reader.check_exit,
                          reader.check_no_invalid_objects):
                verdicts.judge(check)
        else:
            verdicts.fail("the continue button's action shows the main window")
        print("screen reader: the tree as read (role, name — description):")
        for line in reader.tree:
            print(f"  {line}")
        session.write_text("accessible-tree.txt", "\n".join(reader.tree) + "\n")
        return verdicts.summary(session)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
