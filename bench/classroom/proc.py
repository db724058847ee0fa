"""What a running process costs, read from /proc."""
import os

TICKS = os.sysconf("SC_CLK_TCK")


def _status_kb(pid, field, name="status"):
    with open(f"/proc/{pid}/{name}") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def rss_kb(pid):
    """Resident memory, shared libraries included."""
    return _status_kb(pid, "VmRSS")


def pss_kb(pid):
    """Resident memory with each shared page split among its users: what
    one more copy really adds on a machine that runs many."""
    return _status_kb(pid, "Pss", "smaps_rollup")


def cpu_seconds(pid):
    """User and system time used so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS
