#!/usr/bin/env bash
# Regenerates the banner window's pictures, each at two sizes. The icon is drawn once, as
# resources/icon/kalvetra.svg, and rendered at every size by the build.
# Needs ImageMagick 6 (convert) and the fonts-dejavu-core package.
# Running it twice gives the same files byte for byte.
set -euo pipefail

# awk must print "1.5", never "1,5", whatever the caller's locale.
export LC_ALL=C

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pictures="$root/resources/pictures"

font_regular=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
font_bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

die() {
    echo "make-pictures: $*" >&2
    exit 1
}

command -v convert >/dev/null || die "ImageMagick 'convert' not found (apt-get install imagemagick)"
for font in "$font_regular" "$font_bold"; do
    [[ -r $font ]] || die "font $font missing (apt-get install fonts-dejavu-core)"
done

brand='#1f5fa6'
brand_dark='#173f6e'
accent='#ef8a1f'
ink='#2b3440'
# The text colours read at 4.5:1 or better over the paper and over the bell behind the slides'
# text, where the softer grey #6b7785 and the accent orange fell to 3.5:1 and 2.5:1. Each is its
# lighter colour with every channel scaled down alike (by 0.75 and 0.65), so the hue stays; the
# accent's dots, bars and outlines are not text and keep the lighter orange.
# tools/picture-contrast.py measures the result on the JPEG files.
muted='#505964'
accent_text='#9b5a14'
paper='#f5f8fc'
grid='#eaf0f7'
watermark='#d6e2f0'

# Points of a Gaussian bell over the box left..left+width, with its peak
# at top and its tails reaching down to base; "fill" closes the outline
# along the base so the area under the curve can be painted.
bell_path() {
    local left=$1 width=$2 top=$3 base=$4 mode=${5:-line}
    awk -v l="$left" -v w="$width" -v t="$top" -v b="$base" -v mode="$mode" 'BEGIN {
        n = 48
        for (i = 0; i <= n; i++) {
            u = -3 + 6 * i / n
            x = l + w * i / n
            y = b - (b - t) * exp(-u * u / 2)
            printf "%s %.2f,%.2f ", (i == 0 ? "M" : "L"), x, y
        }
        if (mode == "fill")
            printf "L %.2f,%.2f L %.2f,%.2f Z", l + w, b, l, b
    }'
}

# Faint graph paper: every step pixels, across a width x height canvas.
grid_lines() {
    local width=$1 height=$2 step=$3
    awk -v w="$width" -v h="$height" -v s="$step" 'BEGIN {
        for (x = s; x < w; x += s) printf "line %d,0 %d,%d ", x, x, h
        for (y = s; y < h; y += s) printf "line 0,%d %d,%d ", y, w, y
    }'
}

# Baseline JFIF with three YCbCr components, no metadata, no timestamps.
# Halving the chroma (2x2) keeps the slides near 20 KB (50 KB at twice the
# size); at full chroma the lettering pushed them past 25 KB without looking
# any sharper.
write_jpeg() {
    local source=$1 target=$2
    convert "$source" -strip -type TrueColor -colorspace sRGB \
        -interlace none -sampling-factor 2x2 -quality 90 "JPEG:$target"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$pictures"

# The pictures are drawn twice from the same outlines and text: at their box's size for a device
# pixel ratio of 1 (name.jpg), and at twice that size (name@2x.jpg) for the screens Qt scales by
# more than 1, where the window would otherwise blow name.jpg up and soften its lettering.
scale=1

# A length: pixels at the box's size, times the scale.
px() {
    echo $(($1 * scale))
}

# The transform in front of one -draw's outlines. ImageMagick puts pixel centres on whole
# coordinates, so pixel x turns into pixels scale*x .. scale*x+scale-1, centred on
# scale*x+(scale-1)/2: a one-pixel line through x stays on exactly the pixels that replace x
# instead of straddling their edge. Stroke widths and dashes scale with the outline.
outline() {
    ((scale == 1)) || awk -v s="$scale" 'BEGIN { printf "affine %g 0 0 %g %g %g ", s, s, (s - 1) / 2, (s - 1) / 2 }'
}

# A rectangle (rounded with radius r if given) that fills pixels x0..x1, y0..y1 whole. ImageMagick
# fills the pixels its corners name, so the scaled one runs to the last pixel that replaces x1, y1.
pixels() {
    local x0=$1 y0=$2 x1=$3 y1=$4 r=${5:-}
    local box="$(px "$x0"),$(px "$y0") $((x1 * scale + scale - 1)),$((y1 * scale + scale - 1))"
    if [[ -n $r ]]; then
        echo "roundrectangle $box $(px "$r"),$(px "$r")"
    else
        echo "rectangle $box"
    fi
}

draw_pictures() {
    scale=$1
    local suffix=$2 t
    t=$(outline)

    # Header, 399 x 100. The window puts its "Наш сайт:" caption and the link
    # on white over x 253..390, y 84..97, so that strip stays empty paper.
    convert -size "$(px 399)x$(px 100)" xc:white \
        -fill "$brand" -stroke none -draw "$(pixels 14 18 70 74 10)" \
        -fill '#ffffff55' -draw "${t}path '$(bell_path 20 44 28 66 fill)'" \
        -fill none -stroke white -strokewidth 2.5 -draw "${t}path '$(bell_path 20 44 28 66)'" \
        -stroke white -strokewidth 1.5 -draw "${t}line 20,66.5 64,66.5" \
        -stroke none -fill "$brand_dark" -font "$font_bold" -pointsize "$(px 30)" \
        -annotate "+$(px 82)+$(px 52)" 'Kalvetra' \
        -fill "$muted" -font "$font_regular" -pointsize "$(px 12)" \
        -annotate "+$(px 84)+$(px 70)" 'программные решения' \
        -stroke '#d5dce6' -strokewidth 1 -draw "${t}line 246,20 246,74" -stroke none \
        -fill "$accent" \
        -draw "${t}circle 259,27 261.5,27" -draw "${t}circle 259,47 261.5,47" -draw "${t}circle 259,67 261.5,67" \
        -fill "$ink" -font "$font_regular" -pointsize "$(px 13)" \
        -annotate "+$(px 268)+$(px 32)" 'Разработка ПО' \
        -annotate "+$(px 268)+$(px 52)" 'Статистика' \
        -annotate "+$(px 268)+$(px 72)" 'Анализ данных' \
        -fill "$brand" -draw "$(pixels 0 98 398 99)" \
        "$work/header.png"
    write_jpeg "$work/header.png" "$pictures/header$suffix.jpg"

    # The three slides are shown one over the other in the same 399 x 200 box,
    # so each is a whole picture, and each repeats what the one before said so
    # that the message grows line by line. The window's "далее" button covers
    # x 322..397, y 173..198 of the box; nothing that must be read goes there.
    local step
    for step in 1 2 3; do
        slide_background "$work/background$step.png" "$step"
    done

    convert "$work/background1.png" -gravity north -stroke none \
        -fill "$muted" -font "$font_regular" -pointsize "$(px 15)" -annotate "+0+$(px 48)" 'Рекламная площадка' \
        -fill "$brand_dark" -font "$font_bold" -pointsize "$(px 24)" -annotate "+0+$(px 82)" 'Здесь свободное место' \
        -fill "$accent" -draw "$(pixels 170 124 228 127)" \
        "$work/slide1.png"

    convert "$work/background2.png" -gravity north -stroke none \
        -fill "$muted" -font "$font_bold" -pointsize "$(px 18)" -annotate "+0+$(px 40)" 'Здесь свободное место' \
        -fill "$brand_dark" -font "$font_bold" -pointsize "$(px 24)" -annotate "+0+$(px 78)" 'для вашего баннера' \
        -fill "$ink" -font "$font_regular" -pointsize "$(px 14)" -annotate "+0+$(px 124)" 'Его увидит каждый, кто запускает программу' \
        "$work/slide2.png"

    convert "$work/background3.png" -gravity north -stroke none \
        -fill "$muted" -font "$font_regular" -pointsize "$(px 14)" -annotate "+0+$(px 34)" 'Здесь свободное место для вашего баннера' \
        -fill "$brand_dark" -font "$font_bold" -pointsize "$(px 20)" -annotate "+0+$(px 66)" 'Ждём ваших предложений:' \
        -fill white -stroke "$accent" -strokewidth 1.5 -draw "${t}roundrectangle 56,105 342,139 8,8" -stroke none \
        -fill "$accent_text" -font "$font_bold" -pointsize "$(px 17)" -annotate "+0+$(px 111)" 'reklama@kalvetra.example' \
        "$work/slide3.png"

    for step in 1 2 3; do
        write_jpeg "$work/slide$step.png" "$pictures/slide$step$suffix.jpg"
    done
}

slide_background() {
    local target=$1 step=$2
    local dots=() i fill t
    t=$(outline)
    for i in 1 2 3; do
        if ((i == step)); then fill=$brand; else fill='#c3d0e0'; fi
        dots+=(-fill "$fill" -draw "${t}circle $((14 + 14 * i)),176 $((14 + 14 * i)),180")
    done
    convert -size "$(px 399)x$(px 200)" xc:"$paper" \
        -fill none -stroke "$grid" -strokewidth 1 -draw "${t}$(grid_lines 399 200 20)" \
        -stroke none -fill "$watermark" -draw "${t}path '$(bell_path 40 320 34 200 fill)'" \
        -fill none -stroke "$brand" -strokewidth 2 \
        -draw "${t}stroke-dasharray 9 6 roundrectangle 10,10 388,189 12,12" \
        -stroke none "${dots[@]}" \
        "$target"
}

draw_pictures 1 ''
draw_pictures 2 '@2x'

