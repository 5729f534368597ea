# Sourced by the scripts that need a headless X display of their own.
#   start_xvfb GEOMETRY   e.g. 1280x1024x24
# Starts Xvfb on a display number that Xvfb itself finds free (-displayfd),
# so that runs started at the same moment never share one, waits until it
# accepts clients, and exports DISPLAY; xvfb_pid is its process. Returns
# non-zero, with a message, when the server ended or did not come up in time.
start_xvfb() {
  local geometry=$1 numbers number=
  numbers=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
  xvfb_pid=$!
  # Xvfb writes the number and a newline once it listens; read fails until the line is whole.
  for _ in $(seq 300); do
    read -r number <"$numbers" && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$numbers"
  if [[ ! $number =~ ^[0-9]+$ ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "start_xvfb: Xvfb did not come up (process $xvfb_pid)" >&2
    kill "$xvfb_pid" 2>/dev/null
    return 1
  fi
  export DISPLAY=:$number
}
