// The program of each layer's link check (cmake/game.cmake): never run, only linked.
int main() { return 0; }
