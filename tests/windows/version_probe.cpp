// SPDX-License-Identifier: GPL-3.0-or-later
// A program that does nothing, built only to carry the version resource of a version with four numbers.
int main()
{
    return 0;
}
