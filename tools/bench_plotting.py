"""matplotlib for the benchmark tools, drawing to files (the Agg backend, no display needed).

matplotlib comes from Debian's python3-matplotlib, which installs it for Debian's own python3. A
python3 first on PATH that is not Debian's (pyenv, a virtual environment) does not see it: then the
tool runs again under /usr/bin/python3, with the same arguments, when that one has it.
"""
import os
import sys

DEBIAN_PYTHON = "/usr/bin/python3"


def pyplot():
    try:
        import matplotlib
    except ImportError:
        if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON) and os.access(DEBIAN_PYTHON, os.X_OK) \
                and not os.environ.get("CORVELLE_PLOTTING_REEXEC"):
            os.environ["CORVELLE_PLOTTING_REEXEC"] = "1"
            os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
        sys.exit(f"{os.path.basename(sys.argv[0])}: matplotlib is missing (Debian package python3-matplotlib)")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    return plt
