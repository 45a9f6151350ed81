// A program that only carries an icon, for the shell-icon tests; it does nothing.
int wmain() { return 0; }
