// Linked with one layer's objects, whole, and only the layers it depends on.
int main() { return 0; }
