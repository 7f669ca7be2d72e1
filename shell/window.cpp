// PLACEHOLDER until the shell lands.
