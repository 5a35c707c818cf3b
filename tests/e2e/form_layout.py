"""Where the windows' controls are, from the forms the program is built from (gui/*.ui), so that
the scripts that drive the windows through X click where the controls are rather than where a
script once found them. Qt draws its controls inside the window's one X window, and Wine's windows
give no accessibility tree to X, so the form is the one source they all share. The controls keep
the form's places whatever size the window takes (Wine gives the main window a client area a
little shorter than the form's); only a screen scale factor other than 1 would move them.
"""

import os
import xml.etree.ElementTree as ElementTree

FORMS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                     "gui")


def geometry(widget):
    rect = widget.find("./property[@name='geometry']/rect")
    return tuple(int(rect.find(field).text) for field in ("x", "y", "width", "height"))


class Form:
    """A window's form: the boxes of its controls, (left, top, width, height) in the client area,
    at the screen's scale factor."""

    def __init__(self, name, scale=1):
        top = ElementTree.parse(os.path.join(FORMS, name)).getroot().find("widget")
        self.size = geometry(top)[2:]
        self.controls = {widget.get("name"): geometry(widget)
                         for widget in top.iter("widget") if widget is not top}
        self.scale = (scale, scale)

    def box(self, name):
        left, top, width, height = self.controls[name]
        sx, sy = self.scale
        return (round(left * sx), round(top * sy), round(width * sx), round(height * sy))

    def centre(self, name):
        left, top, width, height = self.box(name)
        return (left + width // 2, top + height // 2)

    def row(self, name):
        """The control's box widened to the next control on its rows, or to the window's edge: the
        room a label that sizes itself to its text may take."""
        left, top, width, height = self.controls[name]
        right = self.size[0]
        for other, (x, y, _, h) in self.controls.items():
            if other != name and x >= left + width and y < top + height and y + h > top:
                right = min(right, x)
        sx, sy = self.scale
        return (round(left * sx), round(top * sy), round((right - left) * sx), round(height * sy))
