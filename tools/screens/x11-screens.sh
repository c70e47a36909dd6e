# shellcheck shell=bash
# Screens of real windows on an X display (a virtual one under xvfb-run): find a top-level window
# by its title, wait until it has painted, save it as PNG, click into it. Sourced by the screen
# scripts (take-screens); every function works on the display in DISPLAY.
#
#   screens_missing_programs          prints the programs that are not installed, one a line
#   screens_wait_window TITLE [SECS]  prints the id of the visible window of exactly that title
#   screens_snap WINDOW FILE          saves the window as FILE (PNG) once it has painted
#   screens_snap_changed WINDOW FILE OLD   the same, once the window no longer shows OLD
#   screens_window_size WINDOW        prints "WIDTH HEIGHT" of the window
#   screens_click WINDOW X Y          a left click at X, Y inside the window
#   screens_last_item_in_row FILE TOP HEIGHT
#                                     prints "X Y": the middle of the rightmost item drawn in the
#                                     rows TOP..TOP+HEIGHT-1 of a PNG (the last button of a bar)
#
# Each top-level window is captured by its own id (xwd -id), so that a PNG is one window whole;
# the window is raised first, so that no other window covers it.

# The programs the functions need and the packages that bring them.
screens_missing_programs() {
  local p
  for p in xvfb-run:xvfb xauth:xauth xwd:x11-apps xdotool:xdotool \
    xwdtopnm:netpbm pnmtopng:netpbm pngtopnm:netpbm pamcut:netpbm pnmtoplainpnm:netpbm \
    ppmhist:netpbm; do
    command -v "${p%%:*}" >/dev/null 2>&1 || echo "${p%%:*} (package ${p##*:})"
  done
}

# Waits up to SECS seconds (default 30) for a visible window whose title is TITLE and prints its
# id. Fails, saying so, when none shows.
screens_wait_window() {
  local title=$1 secs=${2:-30} id
  local tries=$((secs * 10))
  while [ "$tries" -gt 0 ]; do
    # xdotool takes the title as a regular expression: quoted, it matches the title alone.
    id=$(xdotool search --onlyvisible --name "^$(screens_quote_pattern "$title")\$" 2>/dev/null \
      | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
    tries=$((tries - 1))
  done
  echo "screens: no window \"$title\" showed within $secs s" >&2
  return 1
}

# A text as an extended regular expression that matches exactly that text.
screens_quote_pattern() {
  printf '%s' "$1" | sed 's/[][\.*^$+?(){}|/]/\\&/g'
}

screens_window_size() {
  xdotool getwindowgeometry --shell "$1" \
    | awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w + 0, h + 0 }'
}

# One capture of the window as PNG.
screens_capture() {
  local id=$1 file=$2
  xwd -id "$id" -silent -nobdrs | xwdtopnm 2>/dev/null | pnmtopng >"$file" 2>/dev/null
}

# Saves the window as FILE once it has settled: captures a tenth of a second apart until three in
# a row are the same and show more than one colour (a window still laying out or painting differs
# from one capture to the next; one not painted yet is all one colour).
screens_snap() {
  screens_snap_changed "$1" "$2" ""
}

# The same, and the settled capture must differ from the PNG file OLD (when OLD is not empty): for
# a window after a click that changes what it shows. Fails when the window does not settle, or
# still shows OLD, within ten seconds.
screens_snap_changed() {
  local id=$1 file=$2 old=$3
  local previous="$file.previous" same=0 tries=100
  xdotool windowraise "$id" >/dev/null 2>&1 || true
  rm -f "$previous"
  while [ "$tries" -gt 0 ]; do
    sleep 0.1
    screens_capture "$id" "$file" || { echo "screens: cannot capture window $id" >&2; return 1; }
    if [ -f "$previous" ] && cmp -s "$file" "$previous"; then
      same=$((same + 1))
    else
      same=0
    fi
    if [ "$same" -ge 2 ] && [ "$(screens_colours "$file")" -gt 1 ] \
      && { [ -z "$old" ] || ! cmp -s "$file" "$old"; }; then
      rm -f "$previous"
      return 0
    fi
    cp "$file" "$previous"
    tries=$((tries - 1))
  done
  rm -f "$previous"
  if [ -n "$old" ] && cmp -s "$file" "$old"; then
    echo "screens: window $id still shows what $old shows" >&2
  else
    echo "screens: window $id did not settle within 10 s" >&2
  fi
  return 1
}

# The number of colours in a PNG.
screens_colours() {
  pngtopnm "$1" | ppmhist -noheader 2>/dev/null | wc -l
}

screens_click() {
  local id=$1 x=$2 y=$3
  xdotool mousemove --window "$id" "$x" "$y" click 1
}

# The middle of the rightmost item in a band of rows of a PNG: the band's background is the colour
# at its right end; an item is a run of columns holding other colours, with gaps of fewer than
# six background columns inside it (between a picture and its caption's characters).
screens_last_item_in_row() {
  local file=$1 top=$2 height=$3
  pngtopnm "$file" | pamcut -top "$top" -height "$height" | pnmtoplainpnm | awk -v top="$top" '
    # Plain PPM: P3, width, height, maxval, then red green blue of each pixel, any line breaks.
    {
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^#/) break
        n++
        if (n == 1) continue
        if (n == 2) { w = $i; continue }
        if (n == 3) { h = $i; continue }
        if (n == 4) continue
        k = n - 5; p = int(k / 3); c = k % 3
        v[p] = (c == 0) ? $i : v[p] "," $i
      }
    }
    END {
      if (w == 0 || h == 0) exit 1
      for (y = 0; y < h; y++) {
        bg = v[y * w + w - 1]
        for (x = 0; x < w; x++)
          if (v[y * w + x] != bg) { used[x] = 1; if (!(x in firstRow)) firstRow[x] = y; lastRow[x] = y }
      }
      right = -1
      for (x = w - 1; x >= 0; x--) if (x in used) { right = x; break }
      if (right < 0) exit 1
      left = right; gap = 0; y0 = h; y1 = 0
      for (x = right; x >= 0; x--) {
        if (x in used) {
          left = x; gap = 0
          if (firstRow[x] < y0) y0 = firstRow[x]
          if (lastRow[x] > y1) y1 = lastRow[x]
        } else if (++gap >= 6) break
      }
      print int((left + right) / 2), top + int((y0 + y1) / 2)
    }'
}
