# Sourced by the Chromium reference makers: sets $browser to headless Chromium (or says how to
# install it and exits) and $work to a scratch folder removed on exit.
browser=$(command -v chromium || command -v chromium-browser || true)
if [[ -z "$browser" ]]; then
  echo "$0: chromium is not installed; install it with: sudo apt-get install chromium" \
       "(or scripts/install-deps.sh --oracles)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
