#!/usr/bin/env bash
# Builds the end-to-end test software (NSIS installers by makensis, an MSI by
# wixl) into the run's Wine prefix, where the tests install it for real.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
payload=$1   # any small Windows program to install as the application's exe
arch=$2      # i686 or x86_64: the installers run as the test machine can run them
. "$here/../../scripts/wine-env.sh"
out="$WINEPREFIX/drive_c/SweepnovaInstallers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
case "$arch" in x86_64) nsis_arch=amd64 ;; *) nsis_arch=x86 ;; esac
for bits in 32 64; do
  makensis -V2 -DBITS=$bits -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_$bits.exe" "$here/installers/e2e_app.nsi"
done
# A program with a distinctive name of its own in every key it writes, as real
# software carries it, where the numbered ones carry only generic words; its
# file type is registered as document programs do it (SHELLNEW).
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_lumenfold.exe" \
  -DAPPNAME="Lumenfold Studio" -DAPPKEY="Lumenfold Studio" -DVENDOR="Brightwater Labs" -DPRODUCT="Lumenfold Studio" \
  -DEXENAME=Lumenfold.exe -DAPPPATHSEXE=Lumenfold.exe -DEXTENSION=.lumf -DPROGID=LumenfoldStudio.lumf -DSHELLNEW \
  "$here/installers/e2e_app.nsi"
# A program that the removal run takes away whole: its own uninstaller under
# the wizard automation, then what that uninstaller leaves behind.
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_quillmark.exe" \
  -DAPPNAME="Quillmark Notes" -DAPPKEY="Quillmark Notes" -DVENDOR="Quillmark Software" -DPRODUCT="Quillmark Notes" \
  -DEXENAME=Quillmark.exe -DAPPPATHSEXE=Quillmark.exe -DEXTENSION=.qmkn -DPROGID=Quillmark.Note \
  -DUNINSTALLMARK='C:\SweepnovaInstallers\quillmark-uninstalled.txt' \
  "$here/installers/e2e_app.nsi"
# Another program of the same maker, which the user keeps while removing the first.
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_quillmark_sketch.exe" \
  -DAPPNAME="Quillmark Sketch" -DAPPKEY="Quillmark Sketch" -DVENDOR="Quillmark Software" -DPRODUCT="Quillmark Sketch" \
  -DEXENAME=QuillSketch.exe -DAPPPATHSEXE=QuillSketch.exe -DEXTENSION=.qmks -DPROGID=Quillmark.Sketch \
  "$here/installers/e2e_app.nsi"
# A family removed one by one: "Foomark" of a vendor whose "Foomark Tools" shares its
# vendor keys and Common Files folder, and "Foomark" bundles an exe named like the
# App Paths key of a runtime installed on its own. Both start with Windows, keep
# temp data and leave those and their file types behind.
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_foomark.exe" \
  -DAPPNAME="Foomark" -DAPPKEY="Foomark" -DVENDOR="Foomark Labs" -DPRODUCT="Foomark" \
  -DEXENAME=Foomark.exe -DAPPPATHSEXE=Foomark.exe -DEXTENSION=.foomark -DPROGID=Foomark.Document \
  -DCOMMONFILE=FoomarkShared.dll -DBUNDLEDEXE=pyrite.exe -DTRACES \
  -DUNINSTALLMARK='C:\SweepnovaInstallers\foomark-uninstalled.txt' \
  "$here/installers/e2e_app.nsi"
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_foomarktools.exe" \
  -DAPPNAME="Foomark Tools" -DAPPKEY="Foomark Tools" -DVENDOR="Foomark Labs" -DPRODUCT="Foomark Tools" \
  -DEXENAME=FoomarkTools.exe -DAPPPATHSEXE=FoomarkTools.exe -DEXTENSION=.foomarktools -DPROGID=FoomarkTools.Project \
  -DCOMMONFILE=FoomarkShared.dll -DTRACES "$here/installers/e2e_app.nsi"
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_pyrite.exe" \
  -DAPPNAME="Pyrite Runtime" -DAPPKEY="Pyrite Runtime" -DVENDOR="Pyrite Project" -DPRODUCT="Pyrite" \
  -DEXENAME=pyrite.exe -DAPPPATHSEXE=pyrite.exe -DEXTENSION=.pyr -DPROGID=Pyrite.Script \
  "$here/installers/e2e_app.nsi"
# A suite and an add-on installed into the suite's folder, which names the
# suite's folder and program as its own.
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_fabrikam.exe" \
  -DAPPNAME="Fabrikam Studio" -DAPPKEY="Fabrikam Studio" -DVENDOR="Fabrikam" -DPRODUCT="Fabrikam Studio" \
  -DEXENAME=studio.exe -DAPPPATHSEXE=studio.exe -DEXTENSION=.fbst -DPROGID=Fabrikam.Studio \
  "$here/installers/e2e_app.nsi"
makensis -V2 -DARCH=$nsis_arch -DOUTFILE="$out/e2e_addon.exe" "$here/installers/e2e_addon.nsi"
# An uninstaller that asks for a restart on its finish page.
makensis -V2 -DARCH=$nsis_arch -DOUTFILE="$out/e2e_reboot.exe" "$here/installers/e2e_reboot.nsi"
# Uninstallers with pages of check boxes, a survey and a restart offer, and a
# message box that never goes away; and a program the removal run finds left
# behind.
for program in components survey stubborn leftover; do
  makensis -V2 -DARCH=$nsis_arch -DOUTFILE="$out/e2e_$program.exe" "$here/installers/e2e_$program.nsi"
done
# A background program: a service, startup entries and a firewall rule beside its files.
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_harborlight.exe" \
  -DAPPNAME="Harborlight Sync" -DAPPKEY="Harborlight Sync" -DVENDOR="Harborlight" -DPRODUCT="Harborlight Sync" \
  -DEXENAME=hsync.exe -DAPPPATHSEXE=hsync.exe -DEXTENSION=.hsyn -DPROGID=Harborlight.Sync -DSERVICE=HarborlightSync \
  "$here/installers/e2e_app.nsi"
# A program with a common program's name, whose uninstaller leaves its
# settings behind: the leftover a scan must find.
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_greenshot.exe" \
  -DAPPNAME="Greenshot" -DAPPKEY="Greenshot_is1" -DVENDOR="Greenshot" -DPRODUCT="Greenshot" \
  -DEXENAME=Greenshot.exe -DAPPPATHSEXE=Greenshot.exe -DEXTENSION=.greenshot -DPROGID=Greenshot.Image \
  "$here/installers/e2e_app.nsi"
# A program known only by its GUID uninstall key's display name, as the
# new-software monitor must name it.
makensis -V2 -DBITS=64 -DARCH=$nsis_arch -DPAYLOAD="$payload" -DOUTFILE="$out/e2e_app_tessellate.exe" \
  -DAPPNAME="Tessellate Draw" -DAPPKEY="{6F1D2C3B-8A4E-4B7D-9E21-3C5A7B9D1E42}" -DVENDOR="Tessellate Works" \
  -DPRODUCT="Tessellate Draw" -DEXENAME=Tessellate.exe -DAPPPATHSEXE=Tessellate.exe -DEXTENSION=.tsld \
  -DPROGID=Tessellate.Drawing "$here/installers/e2e_app.nsi"
printf 'Sweepnova end-to-end test package\r\n' > "$work/readme.txt"
(cd "$work" && wixl -o "$out/e2e_msi.msi" "$here/installers/e2e_msi.wxs")
# A package with a product icon, which the installer keeps in its cache folder.
cp "$payload" "$work/icon.exe"
(cd "$work" && wixl -o "$out/e2e_msi_icon.msi" "$here/installers/e2e_msi_icon.wxs")
# Two packages sharing one component.
for part in a b; do
  (cd "$work" && wixl -o "$out/e2e_msi_shared_$part.msi" "$here/installers/e2e_msi_shared_$part.wxs")
done
# The shell and policy traces of the distinctive program, as "reg import" reads
# exports of version 5.00: UTF-16 text.
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$here/shell_traces.reg"; } > "$out/shell_traces.reg"
# A product the test leaves without an uninstall entry.
(cd "$work" && wixl -o "$out/e2e_msi_orphan.msi" "$here/installers/e2e_msi_orphan.wxs")
# MuiCache values as Explorer records them, for reg import.
cp "$here/installers/muicache.reg" "$out/"
