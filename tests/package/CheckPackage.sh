#!/usr/bin/env bash
# The Debian package as Debian's tools see it: it holds the program, the page program, the
# menu entry, the icon in every size, the metainfo and the manual page where an installed
# program keeps them; its version is the program's; the desktop entry and the metainfo pass
# their validators where the package installs them; lintian finds no error. Prints what each
# tool says, then one line per check; fails when any check fails.
set -u
deb=$1
source_tree="$(cd "$(dirname "$0")/../.." && pwd)"
failures=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

root=$(mktemp -d /tmp/tavolin-package-XXXXXX)
trap 'rm -rf "$root"' EXIT

echo "== dpkg-deb --contents"
listing=$(dpkg-deb --contents "$deb")
printf '%s\n' "$listing"
for path in usr/bin/tavolin usr/libexec/tavolin/tavolin-page \
    usr/share/applications/tavolin.desktop \
    usr/share/metainfo/io.github.tavolin.tavolin.metainfo.xml \
    usr/share/man/man1/tavolin.1.gz \
    usr/share/icons/hicolor/scalable/apps/tavolin.svg \
    usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/tavolin.png \
    usr/share/plasma/wallpapers/tavolin.page/metadata.json \
    usr/share/doc/tavolin/copyright; do
    if printf '%s\n' "$listing" | grep -q " \./$path\$"; then ok "holds /$path"; else fail "holds /$path"; fi
done

version=$(dpkg-deb --field "$deb" Version)
project_version=$(sed -n 's/^project(Tavolin .*VERSION \([0-9.]*\)).*/\1/p' "$source_tree/CMakeLists.txt")
if [ "$version" = "$project_version" ]; then
    ok "the package's version $version is the program's"
else
    fail "the package's version $version is the program's ($project_version)"
fi
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libqt6webenginecore6 libicu libxcb1; do
    if printf '%s' "$depends" | grep -q "$library"; then ok "depends on $library"; else fail "depends on $library: $depends"; fi
done

dpkg-deb --extract "$deb" "$root"
echo "== desktop-file-validate"
if desktop-file-validate "$root/usr/share/applications/tavolin.desktop"; then
    ok "desktop-file-validate"
else
    fail "desktop-file-validate"
fi
echo "== appstreamcli validate"
if appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml; then
    ok "appstreamcli validate"
else
    fail "appstreamcli validate"
fi
echo "== lintian"
# Lintian says on stderr that it runs as root; that line is no finding.
findings=$(lintian --display-info "$deb" 2> >(grep -v 'running with root privileges' >&2))
printf '%s\n' "$findings"
if printf '%s\n' "$findings" | grep -q '^E: '; then fail "lintian finds no error"; else ok "lintian finds no error"; fi

[ "$failures" -eq 0 ]
