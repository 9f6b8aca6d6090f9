#!/usr/bin/python3
"""A desktop's side of global shortcuts, as the desktop portal asks it of a desktop: it writes
every bind to a file, one JSON line per call ({"session": ..., "shortcuts": [{"id", "description",
"trigger"}]}, trigger null when none was preferred), and fires Activated for a shortcut when told
to through its own method Press(id); after Refuse(true) it answers binds as a user who cancelled
(response 1). Usage: ShortcutsBackend.py BUS_NAME LOG_FILE"""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

SHORTCUTS = "org.freedesktop.impl.portal.GlobalShortcuts"
SESSION = "org.freedesktop.impl.portal.Session"
CONTROL = "org.tavolin.TestShortcuts"


class Session(dbus.service.Object):
    @dbus.service.method(SESSION, in_signature="", out_signature="")
    def Close(self):
        self.remove_from_connection()

    @dbus.service.signal(SESSION, signature="")
    def Closed(self):
        pass


class Shortcuts(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.log = log
        self.sessions = {}
        self.last_session = None
        self.refuse = False

    @dbus.service.method(SHORTCUTS, in_signature="oosa{sv}", out_signature="ua{sv}")
    def CreateSession(self, handle, session_handle, app_id, options):
        self.sessions[str(session_handle)] = Session(self.bus, session_handle)
        return 0, dbus.Dictionary({"session_handle": session_handle}, signature="sv")

    @dbus.service.method(SHORTCUTS, in_signature="ooa(sa{sv})sa{sv}", out_signature="ua{sv}")
    def BindShortcuts(self, handle, session_handle, shortcuts, parent_window, options):
        record = []
        bound = dbus.Array(signature="(sa{sv})")
        for shortcut_id, properties in shortcuts:
            trigger = properties.get("preferred_trigger")
            record.append({"id": str(shortcut_id), "description": str(properties.get("description", "")),
                           "trigger": None if trigger is None else str(trigger)})
            bound.append(dbus.Struct((shortcut_id, dbus.Dictionary(
                {"description": properties.get("description", ""),
                 "trigger_description": trigger if trigger is not None else ""}, signature="sv"))))
        with open(self.log, "a", encoding="utf-8") as log:
            log.write(json.dumps({"session": str(session_handle), "shortcuts": record}, ensure_ascii=False) + "\n")
        self.last_session = session_handle
        if self.refuse:
            return 1, dbus.Dictionary({}, signature="sv")
        return 0, dbus.Dictionary({"shortcuts": bound}, signature="sv")

    @dbus.service.method(SHORTCUTS, in_signature="oo", out_signature="ua{sv}")
    def ListShortcuts(self, handle, session_handle):
        return 0, dbus.Dictionary({"shortcuts": dbus.Array(signature="(sa{sv})")}, signature="sv")

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session_handle, shortcut_id, timestamp, options):
        pass

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Deactivated(self, session_handle, shortcut_id, timestamp, options):
        pass

    # A key press of the shortcut, in the last session that bound shortcuts.
    @dbus.service.method(CONTROL, in_signature="s", out_signature="b")
    def Press(self, shortcut_id):
        if self.last_session is None:
            return False
        options = dbus.Dictionary({}, signature="sv")
        self.Activated(self.last_session, shortcut_id, dbus.UInt64(1), options)
        self.Deactivated(self.last_session, shortcut_id, dbus.UInt64(2), options)
        return True


    @dbus.service.method(CONTROL, in_signature="b", out_signature="")
    def Refuse(self, refuse):
        self.refuse = bool(refuse)


def main():
    name, log = sys.argv[1], sys.argv[2]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    shortcuts = Shortcuts(bus, log)
    bus_name = dbus.service.BusName(name, bus)
    GLib.MainLoop().run()
    del shortcuts, bus_name


if __name__ == "__main__":
    main()
