#!/bin/sh
echo "Wrenfold Paint would start here."
