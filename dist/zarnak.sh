#!/bin/sh
# Starts zarnak from the device's program menu: in its own folder, where its zarnak.ini is and where the
# launcher hand-back looks for "selector".
cd "$(dirname "$0")" || exit 1
exec ./zarnak zarnak.ini
