#!/usr/bin/python3
"""Drives the built program on a private X server (Xvfb + openbox) with real X input events and
checks what a person would see: the banner with its slideshow, the hand-over to the main window,
a generated list read back through the clipboard, and both ways the program ends.

Usage: run_e2e.py PROJECT1_BINARY SCREENSHOT_FOLDER
Exit status: 0 when every check passes, 1 when one fails, 77 when a tool it needs is missing (1
with KALVETRA_REQUIRE_X_TESTS=1, as the test command runs it).

Pictures are read straight from the X server: one image of the banner's lower part holds the
slide, the continue button and the progress bar together, so whatever is compared was on screen
at the same instant, and every instant is read off one monotonic clock. Waits end on conditions;
the only bounds are deadlines for things that never happen.
"""

import sys

# The helper modules are imported from the source folder, which must stay clean.
sys.dont_write_bytecode = True

from missing_tool import missing

try:
    import e2e_session
except ImportError as error:
    missing("e2e", f"the Python module {error.name}")

import hashlib
import re
import time
from dataclasses import dataclass

from e2e_session import BANNER_CAPTION, MAIN_CAPTION, START_TIMEOUT
from form_layout import Form

# Slow builds (sanitizers) close noticeably later too.
EXIT_TIMEOUT = 20.0
WINDOW_TIMEOUT = 10.0

BANNER = Form("banner.ui")
MAIN = Form("Unit1.ui")
# The banner's client area below the header: the slide box (rows 100..299), with the continue
# button over its lower right corner, and the progress bar (rows 300..316).
WATCHED = (0, 100, 399, 217)
SLIDE_ROWS = (0, 100, 399, 173)  # the slide above the button's rows
BUTTON_BOX = BANNER.box("Button1")
BAR_LEFT = (20, 308)
BAR_RIGHT = (378, 308)
# The first moments after mapping may show a half-painted window; 300 ms in it is settled.
SETTLED = 0.3
LOOK_PAUSE = 0.02
EDIT_BOX = MAIN.box("Edit_n")
MEMO_BOX = MAIN.box("Memo")
LISTED = 25
NUMBER = re.compile(r"^-?[0-9]+(,[0-9]+)?(E[-+]?[0-9]+)?$")


@dataclass
class Frame:
    """The banner's watched part as captured between start and end (seconds after mapping)."""

    start: float
    end: float
    slide: str
    button: str
    bar_left: bytes
    bar_right: bytes
    main_mapped: bool


@dataclass
class Change:
    """A new slide picture: it appeared after `earliest` and before `latest`."""

    earliest: float
    latest: float
    picture: str
    frame: int

    @property
    def at(self):
        return (self.earliest + self.latest) / 2


def seconds(value):
    return f"{value:.2f} s"


def digest(image, box):
    left, top, width, height = box
    return hashlib.md5(image.crop(left - WATCHED[0], top - WATCHED[1], width, height)).hexdigest()


# ------------------------------------------------------------------------------------ first run
class FirstRun:
    """The whole way through: slideshow, continue, type, generate, copy, exit."""

    def __init__(self, session):
        self.session = session
        self.frames = []
        self.changes = []
        self.reference_frame = None
        self.button_frame = None
        self.banner = None
        self.main = None
        self.listed = []

    # ---- observation
    def start(self):
        self.program = self.session.start_program("run1")
        launched = time.monotonic()
        self.banner = self.session.wait_window(BANNER_CAPTION, START_TIMEOUT, self.program)
        self.t0 = time.monotonic()
        self.launch_delay = self.t0 - launched
        self.main_at_start = self.session.visible_window(MAIN_CAPTION)
        return self.banner is not None

    def capture(self):
        start = time.monotonic() - self.t0
        image = self.session.client_image(self.banner, WATCHED)
        end = time.monotonic() - self.t0
        main_mapped = self.session.visible_window(MAIN_CAPTION) is not None
        if image is None:
            return None
        return Frame(start, end, digest(image, SLIDE_ROWS), digest(image, BUTTON_BOX),
                     image.pixel(BAR_LEFT[0] - WATCHED[0], BAR_LEFT[1] - WATCHED[1]),
                     image.pixel(BAR_RIGHT[0] - WATCHED[0], BAR_RIGHT[1] - WATCHED[1]),
                     main_mapped)

    def watch_slideshow(self):
        """Looks at the banner until the continue button shows with slide 1 back, or until slide 1
        gives way again without it, and grabs the screen at every new slide.

        The program flushes a repaint to the X server in several pieces, and a look may fall
        between two of them; so what the window shows is only taken as shown once two looks in
        a row agree. A change is dated by the last look before it and the first look after."""
        deadline = 15.0
        shots = {}
        while time.monotonic() - self.t0 < deadline and self.program.poll() is None:
            # A short pause between looks leaves the loaded machine's cores to the program.
            time.sleep(LOOK_PAUSE)
            frame = self.capture()
            if frame is None:
                continue
            self.frames.append(frame)
            if frame.start < SETTLED or len(self.frames) < 2:
                continue
            previous = self.frames[-2]
            if (frame.slide, frame.button) != (previous.slide, previous.button):
                continue
            if self.reference_frame is None:
                self.reference_frame = len(self.frames) - 2
            if not self.changes or frame.slide != self.changes[-1].picture:
                self.changes.append(self.dated_change(frame.slide))
                if len(self.changes) <= 3:
                    shots[len(self.changes)] = self.session.grab_screen()
            reference = self.reference()
            if (self.button_frame is None and frame.button != reference.button
                    and frame.slide == reference.slide and len(self.changes) >= 4):
                self.button_frame = self.first_of_run(
                    lambda look: (look.slide, look.button) == (frame.slide, frame.button))
                shots[4] = self.session.grab_screen()
            if self.button_frame is not None or len(self.changes) >= 5:
                break
        for number, name in ((1, "01-slide1"), (2, "02-slide2"), (3, "03-slide3"),
                             (4, "04-slide1-continue")):
            if number in shots:
                self.session.save_screenshot(shots[number], name)
        if self.frames:
            spans = sorted(frame.end - frame.start for frame in self.frames)
            print(f"e2e: {len(self.frames)} looks at the banner, each taking "
                  f"{spans[len(spans) // 2] * 1000:.0f} ms (median), {spans[-1] * 1000:.0f} ms "
                  "at most")
        times = "; ".join(seconds(change.at) for change in self.changes)
        print("e2e: the slide picture changed at (seconds after the banner was mapped, first "
              f"settled look included): {times}")

    def first_of_run(self, same):
        """The first of the latest looks that all pass `same`."""
        index = len(self.frames) - 1
        while index > 0 and same(self.frames[index - 1]):
            index -= 1
        return index

    def dated_change(self, picture):
        if not self.changes:
            first = self.reference_frame
            return Change(self.frames[first].start, self.frames[first].end, picture, first)
        first = self.first_of_run(lambda look: look.slide == picture)
        before = first - 1
        while before > 0 and self.frames[before].slide != self.changes[-1].picture:
            before -= 1
        return Change(self.frames[before].start, self.frames[first].end, picture, first)

    def agreed(self, index):
        """Whether a look agrees with the one before or after it, so shows no half-done repaint."""
        look = (self.frames[index].slide, self.frames[index].button)
        return any(0 <= other < len(self.frames)
                   and (self.frames[other].slide, self.frames[other].button) == look
                   for other in (index - 1, index + 1))

    def dump_looks(self):
        """Every look, for a failed check of the slideshow."""
        names = {}
        for frame in self.frames:
            names.setdefault(frame.slide, f"slide picture {len(names) + 1}")
        buttons = {}
        for frame in self.frames:
            buttons.setdefault(frame.button, f"button box {len(buttons) + 1}")
        for frame in self.frames:
            print(f"  look {seconds(frame.start)}..{seconds(frame.end)}: {names[frame.slide]}, "
                  f"{buttons[frame.button]}, bar end {frame.bar_right.hex()}")

    def reference(self):
        return self.frames[self.reference_frame]

    def change(self, index):
        return self.changes[index] if len(self.changes) > index else None

    # ---- the banner
    def check_banner_first(self):
        return (self.main_at_start is None,
                f"the banner is mapped first ({seconds(self.launch_delay)} after launch), "
                "the main window is not")

    def check_banner_size(self):
        _, _, width, height = self.session.client_box(self.banner)
        return ((width, height) == (399, 317),
                f"the banner's client area is 399×317 ({width}×{height})")

    def check_slide2(self):
        slide2 = self.change(1)
        ok = slide2 is not None and slide2.earliest <= 1.8
        at = seconds(slide2.at) if slide2 else "never"
        return ok, f"slide 2 replaces slide 1 about 1 s in (at {at})"

    @staticmethod
    def gap_fits(before, after, low, high):
        """Whether the time between two changes can lie in [low, high], given when the frames
        that bracket each change were taken."""
        return after.earliest - before.latest <= high and after.latest - before.earliest >= low

    def check_slide3(self):
        slide2, slide3 = self.change(1), self.change(2)
        ok = (slide3 is not None and self.gap_fits(slide2, slide3, 1.5, 2.8)
              and slide3.picture not in (self.changes[0].picture, slide2.picture))
        gap = seconds(slide3.at - slide2.at) if slide3 else "never"
        return ok, f"slide 3, a third picture, follows about 2 s later (after {gap})"

    def check_slide1_again(self):
        slide3, again = self.change(2), self.change(3)
        ok = (again is not None and self.gap_fits(slide3, again, 1.5, 2.8)
              and again.picture == self.changes[0].picture)
        gap = seconds(again.at - slide3.at) if again else "never"
        return ok, f"slide 1 is back about 2 s later (after {gap})"

    def check_continue_button(self):
        """Absent from every look before slide 1 came back; present in a look during that same
        showing of slide 1, which lasts 2 s. Slide and button come from the same looks."""
        again = self.change(3)
        if again is None or self.button_frame is None:
            return False, "the continue button, absent at first, appears as slide 1 returns " \
                          "(not seen)"
        reference = self.reference()
        absent_before = all(self.frames[index].button == reference.button
                            for index in range(self.reference_frame, again.frame)
                            if self.agreed(index))
        next_change = self.change(4)
        same_showing = next_change is None or self.button_frame < next_change.frame
        shown = self.frames[self.button_frame]
        lag = shown.start - self.frames[again.frame].start
        return (absent_before and same_showing,
                "the continue button, absent at first, appears as slide 1 returns "
                f"(at {seconds(shown.start)}, {lag * 1000:.0f} ms after the first look with "
                "slide 1 back)")

    def check_progress_bar(self):
        if self.button_frame is None:
            return False, "the progress bar is empty at its right end at first and full when " \
                          "the button shows (the button never showed)"
        first = self.reference()
        # The look that confirmed the button, the last one taken.
        shown = self.frames[-1]
        ok = shown.bar_left == shown.bar_right and shown.bar_right != first.bar_right
        return ok, ("the progress bar is empty at its right end at first and full when the "
                    "button shows")

    def check_main_unmapped(self):
        return (not any(frame.main_mapped for frame in self.frames),
                "the main window stays unmapped during the slideshow")

    # ---- the main window
    def press_continue(self):
        self.session.click_client(self.banner, *BANNER.centre("Button1"))
        clicked = time.monotonic()
        self.banner_hidden = False
        while time.monotonic() < clicked + WINDOW_TIMEOUT:
            if self.session.visible_window(BANNER_CAPTION) is None:
                self.banner_hidden = True
                self.main = self.session.visible_window(MAIN_CAPTION)
                if self.main is not None:
                    break
            time.sleep(0.05)
        self.session.screenshot("05-main")

    def check_hand_over(self):
        return (self.banner_hidden and self.main is not None,
                "clicking 'далее' hides the banner and maps the main window")

    def check_centred(self):
        """The window manager frames the window after mapping, and the program then centres the
        outer window; both take their time, so this waits for the centred place."""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while True:
            offset = self.session.centring_offset(self.main)
            if offset is not None and max(abs(offset[0]), abs(offset[1])) <= 4:
                break
            if time.monotonic() > deadline:
                break
            time.sleep(0.05)
        ok = offset is not None and max(abs(offset[0]), abs(offset[1])) <= 4
        shown = f"{offset[0]},{offset[1]}" if offset else "no frame extents"
        return ok, f"the main window is centred on the desktop (off by {shown} px)"

    def check_typing_lands_in_count(self):
        # Keys go to whichever window has the focus; the main window must have taken it.
        self.session.wait_until(lambda: self.session.active_window() == self.main.id,
                                WINDOW_TIMEOUT)
        edit_before = self.session.region_digest(self.main, EDIT_BOX)
        self.memo_before = self.session.region_digest(self.main, MEMO_BOX)
        self.session.xdotool("type", "--delay", "80", str(LISTED))
        self.session.wait_until(
            lambda: self.session.region_digest(self.main, EDIT_BOX) != edit_before, 3.0)
        ok = (self.session.region_digest(self.main, EDIT_BOX) != edit_before
              and self.session.region_digest(self.main, MEMO_BOX) == self.memo_before)
        self.session.screenshot("06-typed")
        return ok, "typing without a click first lands in the count field"

    def generate_and_copy(self):
        self.session.click_client(self.main, *MAIN.centre("Button_work"))
        self.session.wait_until(
            lambda: self.session.region_digest(self.main, MEMO_BOX) != self.memo_before,
            WINDOW_TIMEOUT)
        self.session.wait_until_still(self.main, MEMO_BOX, WINDOW_TIMEOUT)
        self.session.screenshot("07-list")
        self.session.click_client(self.main, *MAIN.centre("Memo"))
        self.session.xdotool("key", "ctrl+a", "ctrl+c")
        text = ""

        def copied():
            nonlocal text
            text = self.session.clipboard()
            return len(text.splitlines()) >= LISTED

        self.session.wait_until(copied, 5.0)
        self.session.screenshot("08-selected")
        self.listed = text.splitlines()
        self.session.write_text("list.txt", "\n".join(self.listed) + "\n")

    def check_line_count(self):
        return (len(self.listed) == LISTED,
                f"the generate button lists {LISTED} lines ({len(self.listed)} read back "
                "through the clipboard)")

    def check_line_format(self):
        rejected = []
        for number, line in enumerate(self.listed, 1):
            if not NUMBER.match(line) or not -1 <= float(line.replace(",", ".")) <= 1:
                rejected.append(f"{number}: {line}")
        commas = sum("," in line for line in self.listed)
        distinct = len(set(self.listed))
        ok = self.listed and not rejected and commas > 0 and distinct > 1
        if not ok:
            print(f"  lines not accepted: {'; '.join(rejected) or '(none)'}; with ',': {commas}; "
                  f"distinct: {distinct}")
        for line in self.listed[:3]:
            print(f"  list: {line}")
        return ok, "each line is a number in [-1, 1] written with ',' as the decimal separator"

    def check_exit_button(self):
        self.session.click_client(self.main, *MAIN.centre("Button_exit"))
        status = self.session.wait_exit(self.program, EXIT_TIMEOUT)
        self.session.screenshot("09-after-exit")
        return status == 0, f"clicking 'Выход' ends the program with status 0 (status: {status})"


# ----------------------------------------------------------------------------------- second run
class SecondRun:
    """Closing the banner while the slideshow runs."""

    def __init__(self, session, slides):
        self.session = session
        # Slide 1 and slide 2 as the first run saw them, when it saw them.
        self.slides = slides

    def start(self):
        self.program = self.session.start_program("run2")
        self.banner = self.session.wait_window(BANNER_CAPTION, START_TIMEOUT, self.program)
        self.t0 = time.monotonic()
        return self.banner is not None

    def slide(self):
        image = self.session.client_image(self.banner, WATCHED)
        return digest(image, SLIDE_ROWS) if image is not None else None

    def close_on_slide2(self):
        slide1, slide2 = self.slides
        self.main_seen = False

        def showing(picture):
            def check():
                self.main_seen |= self.session.visible_window(MAIN_CAPTION) is not None
                return self.slide() == picture
            return check

        self.session.wait_until(showing(slide1), 2.0)
        self.session.wait_until(showing(slide2), 4.0)
        self.slide_at_close = self.slide()
        slideshow = self.session.grab_screen()
        self.session.xdotool("windowactivate", "--sync", str(self.banner.id))
        self.session.xdotool("key", "alt+F4")
        self.closed_after = time.monotonic() - self.t0
        self.session.save_screenshot(slideshow, "10-run2-slideshow")
        deadline = time.monotonic() + EXIT_TIMEOUT
        while self.program.poll() is None and time.monotonic() < deadline:
            self.main_seen |= self.session.visible_window(MAIN_CAPTION) is not None
            time.sleep(0.05)
        self.status = self.session.wait_exit(self.program, EXIT_TIMEOUT)
        self.session.screenshot("11-run2-closed")

    def check_closed_during_slideshow(self):
        # Slide 2 on show and not yet 5 s in: the continue button has not come up.
        slide2 = self.slides[1]
        return (slide2 is not None and self.slide_at_close == slide2 and self.closed_after < 4.5,
                "the banner is closed during the slideshow (slide 2 showing, "
                f"{seconds(self.closed_after)} in)")

    def check_exit_status(self):
        return (self.status == 0,
                "closing the banner with alt+F4 through the window manager ends the program "
                f"with status 0 (status: {self.status})")

    def check_main_never_mapped(self):
        return not self.main_seen, "the main window is never mapped in that run"


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} PROJECT1_BINARY SCREENSHOT_FOLDER", file=sys.stderr)
        return 2
    with e2e_session.Session(argv[1], argv[2]) as session:
        verdicts = e2e_session.Verdicts()
        first = FirstRun(session)
        if not first.start():
            verdicts.fail("the banner window is mapped")
            session.show_log("run1")
            print("e2e: the remaining checks need the banner and did not run")
            return verdicts.summary(session)
        for check in (first.check_banner_first, first.check_banner_size):
            verdicts.judge(check)
        first.watch_slideshow()
        slideshow_ok = True
        for check in (first.check_slide2, first.check_slide3, first.check_slide1_again,
                      first.check_continue_button, first.check_progress_bar,
                      first.check_main_unmapped):
            slideshow_ok &= verdicts.judge(check)
        if not slideshow_ok:
            first.dump_looks()
        first.press_continue()
        verdicts.judge(first.check_hand_over)
        if first.main is not None:
            verdicts.judge(first.check_centred)
            verdicts.judge(first.check_typing_lands_in_count)
            first.generate_and_copy()
            for check in (first.check_line_count, first.check_line_format,
                          first.check_exit_button):
                verdicts.judge(check)
        else:
            verdicts.fail("the main window could not be driven, its checks did not run")
            session.show_log("run1")
        session.stop(first.program)

        second = SecondRun(session, (first.change(0) and first.change(0).picture,
                                     first.change(1) and first.change(1).picture))
        if second.start():
            second.close_on_slide2()
            for check in (second.check_closed_during_slideshow, second.check_exit_status,
                          second.check_main_never_mapped):
                verdicts.judge(check)
        else:
            verdicts.fail("the banner window is mapped in the second run")
            session.show_log("run2")
        return verdicts.summary(session)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
