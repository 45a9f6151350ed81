// The program that the end-to-end installers install: it only has to exist.
int wmain() { return 0; }
