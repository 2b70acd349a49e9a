// Starts the game window.
int main() { return 0; }
