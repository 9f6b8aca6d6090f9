/*
 * Sets the wallpaper through the string keys of the GSettings schema this desktop was built with.
 * Show builds one change: the picture keys and picture-options, or, when removing, empty pictures,
 * solid shading and black. OpenSchema checks the schema, the keys and each value before it opens
 * the settings. WriteTogether applies the change as one batch, and CheckKept reads it back through
 * settings opened anew. For two or more monitors, SetMonitorWallpapers composes one picture,
 * writes it to a BMP, and shows it as "spanned".
 */
#include "platform/desktops/GSettingsDesktop.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <memory>
#include <utility>

#include "platform/desktops/FileUri.h"
#include "platform/desktops/SpannedPicture.h"
#include "platform/streamimage/BmpWriter.h"

namespace desktops {

namespace {

// All of these keys are written as strings; OpenSchema rejects a key whose type is not a string.
constexpr char kOptionsKey[] = "picture-options";
constexpr char kColourKey[] = "primary-color";
constexpr char kShadingKey[] = "color-shading-type";
// Without a wallpaper the desktop shows black, as the other desktops do.
constexpr char kBlack[] = "#000000";

struct GObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct SchemaDeleter {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
struct SchemaKeyDeleter {
    void operator()(GSettingsSchemaKey* key) const { g_settings_schema_key_unref(key); }
};
using SettingsPtr = std::unique_ptr<GSettings, GObjectDeleter>;
using SchemaPtr = std::unique_ptr<GSettingsSchema, SchemaDeleter>;
using SchemaKeyPtr = std::unique_ptr<GSettingsSchemaKey, SchemaKeyDeleter>;

using Change = std::vector<std::pair<std::string, std::string>>;  // key, string value

// Without dconf, GIO keeps settings in this process's memory: they would reach no desktop.
base::Status CheckSettingsAreSaved() {
    GSettingsBackend* backend = g_settings_backend_get_default();
    // The type name of the default backend tells whether it is one of GIO's in-process backends.
    // The reference taken by get_default is dropped right after.
    const std::string kind = G_OBJECT_TYPE_NAME(backend);
    g_object_unref(backend);
    if (kind == "GMemorySettingsBackend" || kind == "GNullSettingsBackend") {
        // g_getenv returns null when the variable is unset, so an empty string goes into the
        // message in that case.
        return base::Error{"GSettings saves nothing here (no dconf backend; GSETTINGS_BACKEND=" +
                           std::string(g_getenv("GSETTINGS_BACKEND") != nullptr ? g_getenv("GSETTINGS_BACKEND") : "") +
                           ")"};
    }
    return {};
}

// The schema opened, or why not. g_settings_new() would abort the program on a missing
// schema, and GVariant strings must be UTF-8, so both are checked first.
base::Result<SettingsPtr> OpenSchema(const std::string& schemaId, const Change& keysUsed) {
    for (const auto& [key, value] : keysUsed) {
        // g_variant_new_string needs valid UTF-8. The check therefore runs before any value
        // becomes a GVariant.
        if (!g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr)) {
            return base::Error{"GSettings cannot hold the name " + value + ": it is not UTF-8"};
        }
    }
    base::Status saved = CheckSettingsAreSaved();
    if (!saved) return saved.GetError();
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // TRUE also searches the parent sources. A missing default source gives no schema, which is
    // reported like a missing one.
    SchemaPtr schema(source != nullptr ? g_settings_schema_source_lookup(source, schemaId.c_str(), TRUE) : nullptr);
    if (schema == nullptr) {
        return base::Error{"GSettings has no schema " + schemaId + " (the desktop's schemas are not installed)"};
    }
    for (const auto& [key, value] : keysUsed) {
        if (!g_settings_schema_has_key(schema.get(), key.c_str())) {
            return base::Error{"The GSettings schema " + schemaId + " has no key " + key};
        }
        SchemaKeyPtr schemaKey(g_settings_schema_get_key(schema.get(), key.c_str()));
        // ref_sink takes over the floating reference, so the candidate can be released after the
        // range check.
        GVariant* candidate = g_variant_ref_sink(g_variant_new_string(value.c_str()));
        // The key must hold a string, and its range must allow the value; an enumerated key
        // accepts only its listed names, so an unknown option fails here.
        const bool fits = g_variant_type_equal(g_settings_schema_key_get_value_type(schemaKey.get()),
                                               G_VARIANT_TYPE_STRING) &&
                          g_settings_schema_key_range_check(schemaKey.get(), candidate);
        g_variant_unref(candidate);
        if (!fits) {
            return base::Error{"The GSettings key " + schemaId + " " + key + " does not take '" + value + "'"};
        }
    }
    // Passing a null backend means the default one. The schema has already been found, so this
    // call does not abort.
    return SettingsPtr(g_settings_new_full(schema.get(), nullptr, nullptr));
}

std::string ReadString(GSettings* settings, const std::string& key) {
    gchar* value = g_settings_get_string(settings, key.c_str());
    std::string text = value != nullptr ? value : "";
    g_free(value);
    return text;
}

// Writes the keys as one change and waits until the settings daemon has it.
base::Status WriteTogether(GSettings* settings, const std::string& schemaId, const Change& change) {
    for (const auto& [key, value] : change) {
        // Every key is checked first, so a locked key fails before any key has been set.
        if (!g_settings_is_writable(settings, key.c_str())) {
            return base::Error{"The GSettings key " + schemaId + " " + key + " is locked"};
        }
    }
    // In delay mode the sets gather until apply, and the desktop receives them as one change.
    // revert drops the sets already made when a later one fails.
    g_settings_delay(settings);
    for (const auto& [key, value] : change) {
        if (!g_settings_set_value(settings, key.c_str(), g_variant_new_string(value.c_str()))) {
            g_settings_revert(settings);
            return base::Error{"GSettings refused " + schemaId + " " + key + " = '" + value + "'"};
        }
    }
    g_settings_apply(settings);
    // Blocks until the applied writes have been handed to the backend, so the read-back that
    // follows sees them.
    g_settings_sync();
    return {};
}

// Read back after the change, through settings opened anew: what the settings daemon stored.
// A write it refused (its database cannot be written) leaves the old value there.
base::Status CheckKept(const std::string& schemaId, const Change& change) {
    // Opening anew validates again, and the new object reads from the backend instead of from this
    // object's pending state.
    base::Result<SettingsPtr> reopened = OpenSchema(schemaId, change);
    if (!reopened) return reopened.GetError();
    for (const auto& [key, value] : change) {
        const std::string kept = ReadString(reopened.Value().get(), key);
        if (kept != value) {
            return base::Error{"GSettings kept " + schemaId + " " + key + " = '" + kept + "' instead of '" + value + "'"};
        }
    }
    return {};
}

}  // namespace

base::Status GSettingsDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    // Centered maps to "centered" and Tiled to "wallpaper".
    return Show(path, placement == platform::Placement::Centered ? "centered" : "wallpaper");
}

// One monitor, or nowhere to write the composed picture: the primary's picture, as the
// desktop shows any picture.
base::Status GSettingsDesktop::SetMonitorWallpapers(const std::vector<platform::MonitorWallpaper>& wallpapers) {
    // With fewer than two pictures or no image library, the base class shows the first picture
    // alone.
    if (wallpapers.size() < 2 || m_images == nullptr) return Desktop::SetMonitorWallpapers(wallpapers);
    base::Result<SpannedPicture> spanned = ComposeSpannedPicture(wallpapers, *m_images);
    if (!spanned) return spanned.GetError();
    const SpannedPicture& picture = spanned.Value();
    base::Status written =
        streamimage::WriteBmp(m_spannedFile, picture.box.width, picture.box.height, picture.bottomUpPixels.data());
    if (!written) return written;
    return Show(m_spannedFile, "spanned");
}

base::Status GSettingsDesktop::Show(const std::string& path, const std::string& options) {
    const bool removing = path.empty();
    std::string picture;
    // Depending on the schema, the picture keys take the percent-encoded URI or the plain path.
    if (!removing) picture = m_keys.form == PictureForm::FileUri ? FileUri(path) : path;

    Change change;
    // Every picture key gets the same value; when removing, that value is empty.
    for (const std::string& key : m_keys.pictureKeys) change.emplace_back(key, picture);
    if (!removing) {
        change.emplace_back(kOptionsKey, options);
    } else {
        // Removing writes empty picture keys, "none" options where the schema has that choice,
        // solid shading and black, as in {picture-uri:"", picture-options:"none",
        // color-shading-type:"solid", primary-color:"#000000"}.
        if (m_keys.hasNoneOption) change.emplace_back(kOptionsKey, "none");
        change.emplace_back(kShadingKey, "solid");
        change.emplace_back(kColourKey, kBlack);
    }

    base::Result<SettingsPtr> opened = OpenSchema(m_keys.schema, change);
    if (!opened) return opened.GetError();
    GSettings* settings = opened.Value().get();

    if (!removing) {
        bool unchanged = false;
        Change emptied;
        for (const std::string& key : m_keys.pictureKeys) {
            // The wallpaper counts as unchanged when any picture key already holds the new value.
            // Once one does, || skips reading the rest, while emptied still collects every key.
            unchanged = unchanged || ReadString(settings, key) == picture;
            emptied.emplace_back(key, "");
        }
        // Emptying the picture keys first makes the following write a real change of value. A file
        // rewritten under the same path, such as m_spannedFile, is then written to the keys again
        // instead of matching what they already hold.
        if (unchanged) {
            base::Status moved = WriteTogether(settings, m_keys.schema, emptied);
            if (!moved) return moved;
        }
    }
    base::Status written = WriteTogether(settings, m_keys.schema, change);
    if (!written) return written;
    // The write succeeds only if the daemon really stored each value; a refused write leaves the
    // old value there and returns an error.
    return CheckKept(m_keys.schema, change);
}

}  // namespace desktops
