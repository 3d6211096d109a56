"""The pass/fail tally of the content tests: each check prints one line, and the script's exit
status says whether any failed."""

passed = failed = 0


def check(what, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok   ", what)
    else:
        failed += 1
        print("FAIL ", what, detail)


def summary():
    """Prints the tally; the exit status for it."""
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
