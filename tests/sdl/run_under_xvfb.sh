#!/bin/sh
# Runs the X11 cases of the SDL tests on a private X server; skipped (77) without xvfb-run.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing: X11 cases skipped"; exit 77; }
SDL_VIDEODRIVER=x11 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
