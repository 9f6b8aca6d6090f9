#include "platform/x11/keys/ServerKeyActions.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <memory>

namespace x11 {

namespace {

template <typename T, void (*Free)(T*)>
struct XkbFree {
    void operator()(T* p) const { Free(p); }
};
using Context = std::unique_ptr<xkb_context, XkbFree<xkb_context, xkb_context_unref>>;
using Keymap = std::unique_ptr<xkb_keymap, XkbFree<xkb_keymap, xkb_keymap_unref>>;
using State = std::unique_ptr<xkb_state, XkbFree<xkb_state, xkb_state_unref>>;

// The syms the server's keymaps bind to actions of the server (switching consoles and video
// modes, breaking grabs, logging, ending the server), not to a key for clients.
bool IsServerAction(xkb_keysym_t keysym) {
    return (keysym >= XKB_KEY_XF86Switch_VT_1 && keysym <= XKB_KEY_XF86Switch_VT_12) ||
           (keysym >= XKB_KEY_XF86Ungrab && keysym <= XKB_KEY_XF86LogGrabInfo) || keysym == XKB_KEY_Terminate_Server;
}

// The X modifier mask in the keymap's own modifier numbering.
xkb_mod_mask_t KeymapModifiers(xkb_keymap* keymap, std::uint16_t modifiers) {
    const struct {
        std::uint16_t bit;
        const char* name;
    } names[] = {{XCB_MOD_MASK_SHIFT, XKB_MOD_NAME_SHIFT},
                 {XCB_MOD_MASK_CONTROL, XKB_MOD_NAME_CTRL},
                 {XCB_MOD_MASK_1, XKB_MOD_NAME_ALT},
                 {XCB_MOD_MASK_4, XKB_MOD_NAME_LOGO}};
    xkb_mod_mask_t mask = 0;
    for (const auto& modifier : names) {
        if ((modifiers & modifier.bit) == 0) continue;
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, modifier.name);
        if (index != XKB_MOD_INVALID) mask |= xkb_mod_mask_t{1} << index;
    }
    return mask;
}

}  // namespace

std::uint32_t ServerActionOf(xcb_keycode_t keycode, std::uint16_t modifiers) {
    // A connection of its own: a client that takes XKB up is no longer told of keyboard changes
    // in the core protocol's MappingNotify, which the hot keys follow on theirs.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> own(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t* connection = own.get();
    if (xcb_connection_has_error(connection)) return 0;
    // A server without XKB has no keymap actions.
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        return 0;
    }
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0) return 0;
    // The keymap comes whole from the server: no files and no environment are looked at.
    constexpr auto kFlags =
        static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    Context context(xkb_context_new(kFlags));
    if (!context) return 0;
    Keymap keymap(xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return 0;
    State state(xkb_state_new(keymap.get()));
    if (!state) return 0;
    xkb_state_update_mask(state.get(), KeymapModifiers(keymap.get(), modifiers), 0, 0, 0, 0, 0);
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state.get(), keycode);
    return IsServerAction(keysym) ? keysym : 0;
}

std::string KeySymName(std::uint32_t keysym) {
    char name[64];
    if (xkb_keysym_get_name(keysym, name, sizeof name) < 0) std::snprintf(name, sizeof name, "0x%08x", keysym);
    return name;
}

}  // namespace x11
