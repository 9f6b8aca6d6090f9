#include "platform/x11/X11RootDesktop.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "platform/x11/Monitors.h"
#include "platform/x11/PictureOnMonitors.h"
#include "platform/x11/RootImage.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11PixelWriter.h"

namespace x11 {

namespace {

constexpr char kRootPixmapAtom[] = "_XROOTPMAP_ID";
constexpr char kSetRootPixmapAtom[] = "ESETROOT_PMAP_ID";

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The pixmap a root property names, or none when it is missing or of another kind.
xcb_pixmap_t ReadPixmapProperty(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_PIXMAP, 0, 1), nullptr);
    xcb_pixmap_t pixmap = XCB_NONE;
    if (reply != nullptr && reply->type == XCB_ATOM_PIXMAP && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 4) {
        std::memcpy(&pixmap, xcb_get_property_value(reply), sizeof pixmap);
    }
    std::free(reply);
    return pixmap;
}

bool PixmapExists(xcb_connection_t* connection, xcb_pixmap_t pixmap) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, pixmap), &error);
    std::free(error);
    const bool exists = reply != nullptr;
    std::free(reply);
    return exists;
}

// True when the id lies in the range the server gave this connection. A setter that ended
// before it could retain its pixmap leaves the properties naming an id the server may since
// have handed to us, with the same client slot; that id may even be our own new pixmap.
bool OurOwnId(xcb_connection_t* connection, std::uint32_t id) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return (id & ~setup->resource_id_mask) == setup->resource_id_base;
}

// A setter that retains its pixmap names it in both properties; the pixmap then belongs to
// a client that has closed down, and killing that client frees the pixmap. A pixmap named
// only in _XROOTPMAP_ID may belong to a running desktop program, which is left alone.
void FreePreviousSetter(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t rootAtom,
                        xcb_atom_t setRootAtom) {
    const xcb_pixmap_t named = ReadPixmapProperty(connection, root, rootAtom);
    const xcb_pixmap_t setRoot = ReadPixmapProperty(connection, root, setRootAtom);
    if (named != XCB_NONE && named == setRoot && !OurOwnId(connection, named) &&
        PixmapExists(connection, named)) {
        xcb_kill_client(connection, named);
    }
}

// Read back after the change: the root names the new pixmap, unless another setter came
// between.
base::Status CheckRootNames(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom,
                            xcb_pixmap_t pixmap) {
    if (ReadPixmapProperty(connection, root, atom) != pixmap) {
        return base::Error{"The root window names another wallpaper than the one just set"};
    }
    return {};
}

void Publish(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom,
             xcb_pixmap_t pixmap) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom, XCB_ATOM_PIXMAP, 32, 1,
                        &pixmap);
}

// Fills the area with copies of the tile, the first one at the area's top-left corner.
void FillWithTiles(xcb_connection_t* connection, xcb_pixmap_t target, xcb_pixmap_t tile,
                   const QRect& area) {
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const std::uint32_t values[] = {XCB_FILL_STYLE_TILED, tile, std::uint32_t(area.x()),
                                    std::uint32_t(area.y()), 0};
    xcb_create_gc(connection, gc, target,
                  XCB_GC_FILL_STYLE | XCB_GC_TILE | XCB_GC_TILE_STIPPLE_ORIGIN_X |
                      XCB_GC_TILE_STIPPLE_ORIGIN_Y | XCB_GC_GRAPHICS_EXPOSURES,
                  values);
    const xcb_rectangle_t rectangle{std::int16_t(area.x()), std::int16_t(area.y()),
                                    std::uint16_t(area.width()), std::uint16_t(area.height())};
    xcb_poly_fill_rectangle(connection, target, gc, 1, &rectangle);
    xcb_free_gc(connection, gc);
}

QRect RectOf(const platform::MonitorArea& monitor) {
    return QRect(monitor.x, monitor.y, monitor.width, monitor.height);
}

// A new pixmap of the root's size and depth for the wallpaper, black until pictures are
// painted on its monitors. The server's errors (say, no memory for the pixmap) show at the
// caller's Sync; if anything fails, the connection's end frees what was made.
class RootPixmap {
public:
    explicit RootPixmap(X11Connection& x)
        : m_connection(x.Get()),
          m_screen(x.Screen()),
          m_pixmap(xcb_generate_id(m_connection)),
          m_gc(xcb_generate_id(m_connection)),
          m_writer(X11PixelWriter::ForRoot(m_connection, m_screen)) {
        const std::uint16_t width = m_screen->width_in_pixels;
        const std::uint16_t height = m_screen->height_in_pixels;
        xcb_create_pixmap(m_connection, m_screen->root_depth, m_pixmap, m_screen->root, width, height);
        const std::uint32_t values[] = {m_screen->black_pixel, 0};
        xcb_create_gc(m_connection, m_gc, m_pixmap, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
        const xcb_rectangle_t everything{0, 0, width, height};
        xcb_poly_fill_rectangle(m_connection, m_pixmap, m_gc, 1, &everything);
    }
    ~RootPixmap() { xcb_free_gc(m_connection, m_gc); }
    RootPixmap(const RootPixmap&) = delete;
    RootPixmap& operator=(const RootPixmap&) = delete;

    xcb_connection_t* Connection() const { return m_connection; }
    const xcb_screen_t* Screen() const { return m_screen; }
    xcb_pixmap_t Id() const { return m_pixmap; }
    xcb_gcontext_t Gc() const { return m_gc; }
    base::Result<X11PixelWriter>& Writer() { return m_writer; }

    xcb_pixmap_t NewPixmap(const QSize& size) {
        const xcb_pixmap_t pixmap = xcb_generate_id(m_connection);
        xcb_create_pixmap(m_connection, m_screen->root_depth, pixmap, m_screen->root,
                          std::uint16_t(size.width()), std::uint16_t(size.height()));
        return pixmap;
    }

private:
    xcb_connection_t* m_connection;
    const xcb_screen_t* m_screen;
    xcb_pixmap_t m_pixmap;
    xcb_gcontext_t m_gc;
    base::Result<X11PixelWriter> m_writer;
};

// One picture placed alike on some monitors of the root pixmap. The picture is painted once:
// where there is one monitor, straight onto it; where there are more, into a pixmap of its own
// as large as the widest and tallest of them, from which each monitor gets its centred part,
// or its tiles laid from its own top-left corner.
class PictureOnRoot {
public:
    PictureOnRoot(RootPixmap& root, platform::Placement placement, platform::MonitorList monitors)
        : m_root(root), m_connection(root.Connection()), m_placement(placement), m_monitors(std::move(monitors)) {
        if (m_monitors.size() == 1) {
            m_picture = m_root.Id();
            m_pictureArea = RectOf(m_monitors.front());
        } else {
            m_pictureArea = SharedPictureArea(m_monitors);
            m_picture = m_root.NewPixmap(m_pictureArea.size());
        }
    }
    ~PictureOnRoot() {
        if (m_picture != m_root.Id()) xcb_free_pixmap(m_connection, m_picture);
    }
    PictureOnRoot(const PictureOnRoot&) = delete;
    PictureOnRoot& operator=(const PictureOnRoot&) = delete;

    // The area the picture is placed in before it goes to the monitors.
    QRect PictureArea() const { return m_pictureArea; }

    // A picture's rows go to the server while the rest decodes, which then overlaps the
    // server's work.
    RootRowsReady RowsAsTheyDecode() {
        if (!m_root.Writer()) return {};
        return [this](const PixelRows& rows, const QPoint& at) {
            m_root.Writer().Value().Put(m_picture, m_root.Gc(), rows, rows.Rect(), at);
        };
    }

    // Paints what of the picture has not been painted as it decoded, and shows it on its
    // monitors.
    base::Status Finish(const RootImage& image) {
        if (!image.painted) {
            if (image.pixels.Empty()) return {};
            if (!m_root.Writer()) return m_root.Writer().GetError();
            m_root.Writer().Value().Put(m_picture, m_root.Gc(), image.pixels, image.pixels.Rect(), image.origin);
        }
        const QRect painted(image.origin, QSize(image.pixels.width, image.pixels.height));
        if (painted.isEmpty()) return {};
        if (m_placement == platform::Placement::Tiled) {
            LayTiles(painted);
        } else {
            CopyToMonitors(image.picture);
        }
        return {};
    }

private:
    // The tile painted in the area's corner is repeated across each monitor, unless it covers
    // the one monitor alone where it was painted.
    void LayTiles(const QRect& tile) {
        const bool coversItsMonitor = m_picture == m_root.Id() && tile.width() >= m_pictureArea.width() &&
                                      tile.height() >= m_pictureArea.height();
        if (coversItsMonitor) return;
        const xcb_pixmap_t copy = m_root.NewPixmap(tile.size());
        xcb_copy_area(m_connection, m_picture, copy, m_root.Gc(), std::int16_t(tile.x()), std::int16_t(tile.y()), 0, 0,
                      std::uint16_t(tile.width()), std::uint16_t(tile.height()));
        for (const platform::MonitorArea& monitor : m_monitors) {
            FillWithTiles(m_connection, m_root.Id(), copy, RectOf(monitor));
        }
        xcb_free_pixmap(m_connection, copy);
    }

    // Each monitor shows the picture centred on itself, cropped where it is larger.
    void CopyToMonitors(platform::ImageSize picture) {
        if (m_picture == m_root.Id()) return;  // painted in place on the only monitor
        for (const platform::MonitorArea& monitor : m_monitors) {
            const MonitorPiece piece = CentredPiece(picture, m_pictureArea, monitor);
            xcb_copy_area(m_connection, m_picture, m_root.Id(), m_root.Gc(), std::int16_t(piece.source.x()),
                          std::int16_t(piece.source.y()), std::int16_t(piece.target.x()),
                          std::int16_t(piece.target.y()), std::uint16_t(piece.source.width()),
                          std::uint16_t(piece.source.height()));
        }
    }

    RootPixmap& m_root;
    xcb_connection_t* m_connection;
    platform::Placement m_placement;
    platform::MonitorList m_monitors;
    xcb_pixmap_t m_picture = XCB_NONE;  // the root pixmap itself where there is one monitor
    QRect m_pictureArea;
};

// Paints the wallpaper on the monitors of the root pixmap.
base::Status Paint(RootPixmap& root, platform::ImageLibrary& images, const platform::MonitorWallpaper& wallpaper,
                                   platform::MonitorList monitors) {
    PictureOnRoot painting(root, wallpaper.placement, std::move(monitors));
    const QRect area = painting.PictureArea();
    base::Result<RootImage> image =
        wallpaper.picture != nullptr
            ? RootImageOfPicture(*wallpaper.picture, wallpaper.placement, area)
            : LoadRootImage(wallpaper.path, wallpaper.placement, area, images, painting.RowsAsTheyDecode());
    if (!image) return image.GetError();
    return painting.Finish(image.Value());
}

}  // namespace

base::Status X11RootDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    return Show({platform::MonitorWallpaper{path, placement, nullptr, {}}}, false);
}

base::Status X11RootDesktop::SetConvertedWallpaper(const std::string& path, platform::Placement placement,
                                                   const platform::ConvertedPicture& picture) {
    return Show({platform::MonitorWallpaper{path, placement, &picture, {}}}, false);
}

base::Status X11RootDesktop::SetMonitorWallpapers(const std::vector<platform::MonitorWallpaper>& wallpapers) {
    if (wallpapers.empty()) return SetWallpaper("", platform::Placement::Centered);
    return Show(wallpapers, true);
}

base::Status X11RootDesktop::Show(const std::vector<platform::MonitorWallpaper>& wallpapers, bool eachMonitor) {
    base::Result<std::unique_ptr<X11Connection>> opened = X11Connection::Open();
    if (!opened) {
        return opened.GetError();
    }
    X11Connection& x = *opened.Value();
    xcb_connection_t* connection = x.Get();
    const xcb_screen_t* screen = x.Screen();
    const xcb_window_t root = screen->root;

    platform::MonitorList monitors = ListMonitors(connection, root);
    if (monitors.empty()) {
        return base::Error{"Cannot set the wallpaper: the X server did not answer"};
    }
    // Nothing on the screen changes until the new pixmap is complete; if it fails, the
    // connection's end frees it and the old wallpaper stays.
    RootPixmap painting(x);
    if (eachMonitor) {
        for (std::size_t k = 0; k < monitors.size(); ++k) {
            if (base::Status painted = Paint(painting, m_images, wallpapers[k % wallpapers.size()], {monitors[k]}); !painted) {
                return painted;
            }
        }
    } else if (base::Status painted = Paint(painting, m_images, wallpapers.front(), std::move(monitors)); !painted) {
        return painted;
    }
    const xcb_pixmap_t pixmap = painting.Id();
    if (base::Status synced = x.Sync("Cannot paint the wallpaper"); !synced) {
        return synced;
    }

    const xcb_atom_t rootAtom = InternAtom(connection, kRootPixmapAtom);
    const xcb_atom_t setRootAtom = InternAtom(connection, kSetRootPixmapAtom);
    if (rootAtom == XCB_ATOM_NONE || setRootAtom == XCB_ATOM_NONE) {
        return base::Error{"Cannot set the wallpaper: the X server gave no atoms"};
    }
    FreePreviousSetter(connection, root, rootAtom, setRootAtom);
    // Retained before it is named: a program ended right after this call (or in it) leaves
    // a wallpaper that exists, never properties naming a freed pixmap.
    xcb_set_close_down_mode(connection, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
    Publish(connection, root, rootAtom, pixmap);
    Publish(connection, root, setRootAtom, pixmap);
    const std::uint32_t background[] = {pixmap};
    xcb_change_window_attributes(connection, root, XCB_CW_BACK_PIXMAP, background);
    xcb_clear_area(connection, 0, root, 0, 0, 0, 0);  // 0 x 0: the whole window
    if (base::Status synced = x.Sync("Cannot set the wallpaper"); !synced) {
        return synced;
    }
    return CheckRootNames(connection, root, rootAtom, pixmap);
}

}  // namespace x11
