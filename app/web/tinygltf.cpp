// tinygltf for the web build (the desktop links Debian's libtinygltf).
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
