# A CUPS server of the test's own: its configuration, spool and socket in
# $work, a CUPS-PDF queue whose jobs land as PDF files in $work/printed.
# Source after lib.sh. CUPS-PDF runs as root under cupsd and reads its
# settings from /etc/cups (one file named after the queue, removed at the
# end), so the server needs root; without it, start_cups exits with 77.
start_cups() {
    export PATH=$PATH:/usr/sbin
    for tool in cupsd lpadmin lpstat; do
        command -v $tool >/dev/null || fail "$tool is needed (scripts/install-deps.sh --tests)"
    done
    [ -x /usr/lib/cups/backend/cups-pdf ] || fail "CUPS-PDF is needed (printer-driver-cups-pdf)"
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIPPED: the CUPS-PDF backend runs only under a cupsd started as root"
        exit 77
    fi
    cups=$work/cups
    queue=binimus_test_$$
    printed=$work/printed
    mkdir -p "$cups"/{root,spool,tmp,cache,state,log} "$printed"
    # The filters run as the account lp: they reach the spool through $work.
    chmod o+x "$work"
    chmod 0755 "$cups" "$cups/root" && chmod 1777 "$cups/tmp"
    chgrp lp "$cups/spool" && chmod 0710 "$cups/spool"
    cat >"$cups/cupsd.conf" <<CONF
Listen $cups/socket
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups/root
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice No
Sandboxing Relaxed
CONF
    cups_pdf_conf=/etc/cups/cups-pdf-$queue.conf
    mkdir -p /etc/cups
    printf 'Out %s\nAnonDirName %s\nSpool %s\nLog %s\nLabel 0\nTitlePref 0\nGrp root\n' \
        "$printed" "$printed" "$cups/cups-pdf-spool" "$cups/log" >"$cups_pdf_conf"
    cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
    started+=($!)
    trap 'rm -f "$cups_pdf_conf"; stop_all' EXIT
    export CUPS_SERVER=$cups/socket
    wait_for cups_answers || { cat "$cups/log/"*; fail "cupsd did not start"; }
    lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ||
        { cat "$cups/log/"*; fail "the CUPS-PDF queue could not be made"; }
    lpadmin -d "$queue"
}

# Whether our cupsd takes connections: lpstat -r succeeds whether or not the
# scheduler answers, only its words tell.
cups_answers() { [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; }

# The PDF files the queue has written, once every job has ended.
printed_files() {
    [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] || return 1
    ls "$printed"/*.pdf 2>/dev/null
}
