#!/usr/bin/env bash
# Starts the built program offscreen on a document, in a private program folder and
# runtime folder, waits until its first activation has written the marker "VyxLog.txt",
# checks that it still runs a moment later, and ends it. The built-in synthesizer plays
# into no audio driver, so no advice about a silent MIDI output waits for a click.
# Usage: starts-offscreen.sh PROGRAM DOCUMENT OPTIONS_FILE
set -u
exe=$1
doc=$2
options=$3

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home" "$work/runtime" "$work/data" "$work/config"
chmod 700 "$work/runtime"
# An options file: a start without one is a first run, which opens no document it is given.
cp "$options" "$work/home/VyxOptions.cfg"

KELVORA_HOME="$work/home/" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" \
  XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen KELVORA_AUDIO_DRIVER=none \
  "$exe" "$doc" >"$work/output.txt" 2>&1 &
pid=$!

for _ in $(seq 1 300); do
  [ -f "$work/home/VyxLog.txt" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the program ended before its first activation (exit code $?)"
    cat "$work/output.txt"
    exit 1
  fi
  sleep 0.1
done
if [ ! -f "$work/home/VyxLog.txt" ]; then
  echo "no VyxLog.txt after 30 s"
  cat "$work/output.txt"
  exit 1
fi

# The first document is loaded, laid out and painted after the marker: give it a moment.
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "the program ended after its first activation (exit code $?)"
  cat "$work/output.txt"
  exit 1
fi
kill -TERM "$pid"
wait "$pid" 2>/dev/null
pid=
echo "started and ran"
exit 0
