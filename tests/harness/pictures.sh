# Pictures for the tests that run the real program from a shell script; sourced by them.

# A picture of one pixel on stdout: a BMP of 24 bits, the colour given as blue, green and red
# bytes ('\0\x80\0' is green).
one_pixel_bmp() {
    printf 'BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0'
    printf '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
    printf "$1\\0"
}
